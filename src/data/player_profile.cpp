/*
 * Keeps the live player record in memory and moves it between there and the profile file. Init
 * loads or creates the record, applies its sound and vibration switches, stamps the version and
 * hooks saving to application events; SaveData then writes a copy that Writing handlers may
 * adjust. Two flags steer saving: _loadedPreviously holds it back until Init has finished, and
 * _savedThisFrame limits unforced saves. The accessors reach the record through Live(), and
 * setters with side effects store first, then apply and raise events. Reset returns everything to
 * its starting state for the next App.
 */
#include "data/player_profile.h"

#include "data/hub.h"
#include "data/profile_file.h"
#include "data/record_codec.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/application.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "foundation/haptic_feedback.h"
#include "platform/data_folder.h"
#include "platform/device.h"
#include "platform/file_system.h"

#include <memory>
#include <optional>
#include <system_error>

namespace data {
namespace {

constexpr const char* kFolderName = "Data";
constexpr const char* kFileName = "PlayerData.dat";
constexpr int kMaxSetAsideCopies = 20;

struct Store {
    std::unique_ptr<PlayerData> live;
    /// Set when an unreadable profile could not be moved out of the way: saving would destroy it.
    bool saveBlocked = false;
};

// A function-local static is built on first use, so the store is ready even if a global's
// initializer in another file asks for it.
Store& TheStore() {
    static Store store;
    return store;
}

// The bool exists so that the registration runs while globals are initialized, without an explicit
// call.
const bool kResets = engine::OnAppReset(&PlayerProfile::Reset);

// Keeps DirPath() / name inside the profile folder: "PlayerData_1.dat" passes, while "../x.dat" is
// turned down for its slash.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

/// Reads and decodes a profile file; throws with a message that says what is wrong.
PlayerData ReadProfile(const std::filesystem::path& file) {
    std::error_code error;
    // Checking the size first avoids pulling a huge file into memory. If the size can't be had,
    // the check is skipped and the read below decides.
    uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > ProfileFile::kMaxBytes) throw RecordFormatError("the file is too large to be a profile");
    std::optional<std::string> bytes = platform::FileSystem::Current().Read(file);
    if (!bytes) throw RecordFormatError("the file cannot be read");
    return ProfileFile::Decode(*bytes);
}

void WarnLoadFailed(const std::string& message) {
    engine::Log::Warning("PlayerProfile:: Failed to load player data ({}). Using new instance", message);
}

void WarnSaveFailed(const std::string& message) {
    engine::Log::Warning("PlayerProfile:: Failed to save player data: {}", message);
}

/// Moves an unreadable profile out of the way under a name of its own, so that the next save cannot destroy it.
bool SetAside(const std::filesystem::path& file) {
    platform::FileSystem& files = platform::FileSystem::Current();
    // Earlier copies are never overwritten: with ".unreadable" taken, the next name is
    // "PlayerData.dat.unreadable-2", and so on up to "-20". When every name is taken or the rename
    // fails, the result is false and the file stays where it was.
    for (int copy = 1; copy <= kMaxSetAsideCopies; ++copy) {
        std::filesystem::path aside = file;
        aside += copy == 1 ? ".unreadable" : ".unreadable-" + std::to_string(copy);
        if (files.Exists(aside)) continue;
        if (!files.Rename(file, aside)) return false;
        engine::Log::Info("PlayerProfile:: The unreadable profile was kept as {}", aside.filename().string());
        // The rename changed the folder's entries rather than the file's contents, so it is the
        // folder that gets synced.
        files.SyncFolder(file.parent_path());
        return true;
    }
    return false;
}

// Needs an existing live record, as it dereferences the pointer unchecked: SaveData relies on
// _loadedPreviously for that, and SaveWithName calls Live() first. Handlers of Writing see a copy,
// so what they change reaches the file but not the game.
bool WriteRecord(const std::filesystem::path& file) {
    PlayerData written = *TheStore().live;
    PlayerProfile::Writing.Raise(written);
    std::string bytes = ProfileFile::Encode(written);
    if (platform::ReplaceFile(file, bytes)) return true;
    WarnSaveFailed("could not write " + file.string());
    return false;
}

void OnFocusChanged(bool focus) {
    // Unforced, so a focus loss and a pause within the same frame write the file once.
    if (!focus) PlayerProfile::SaveData(false);
}

void OnPauseChanged(bool paused) {
    if (paused) PlayerProfile::SaveData(false);
}

void OnQuitting() {
    PlayerProfile::SaveData(false);
}

void InitAtFirstFrame() {
    // Unhooks itself first, so each registration leads to a single Init.
    engine::Frame::Input.Remove(&InitAtFirstFrame);
    PlayerProfile::Init();
}

void InitForNewApp() {
    engine::Frame::Input.Add(&InitAtFirstFrame);
}

void UpdateAudioState(bool soundDisabled) {
    engine::AudioListener::SetVolume(soundDisabled ? 0.0f : 1.0f);
}

void UpdateVibroState(bool vibroDisabled) {
    foundation::HapticFeedback::SetDisabled(vibroDisabled);
}

}  // namespace

// ---- Storage ----

PlayerData& PlayerProfile::Live() {
    // Creates a record on demand, so accessors work before Init. When Init has a data folder it
    // replaces that record, and changes made earlier are lost. Init, LoadSpecific and Reset all
    // swap or destroy the object, so references handed out by accessors must not be kept across
    // them.
    Store& store = TheStore();
    if (!store.live) store.live = std::make_unique<PlayerData>(PlayerData::New());
    return *store.live;
}

std::filesystem::path PlayerProfile::DirPath() {
    return platform::DataFolder::Path() / kFolderName;
}

std::filesystem::path PlayerProfile::FullPath() {
    return DirPath() / kFileName;
}

std::string PlayerProfile::DebugCopyName() {
    return "PlayerData_" + platform::Device::Version() + ".dat";
}

void PlayerProfile::Init() {
    (void)kResets;
    if (_loadedPreviously) return;
    Store& store = TheStore();
    // Returning here leaves _loadedPreviously false, which makes SaveData do nothing and lets a
    // later Init look for the folder again.
    if (platform::DataFolder::Path().empty()) {
        // Nowhere to keep it: the profile lives in memory only and is never saved.
        HandleVersioning();
        return;
    }
    std::filesystem::path file = FullPath();
    if (!platform::FileSystem::Current().Exists(file)) {
        store.live = std::make_unique<PlayerData>(PlayerData::New());
    } else {
        try {
            store.live = std::make_unique<PlayerData>(ReadProfile(file));
        } catch (const std::exception& error) {
            WarnLoadFailed(error.what());
            // The bad file has to be moved before any save can run, since a save writes to the
            // same path. If it can't be moved, saveBlocked stops even forced SaveData calls.
            if (!SetAside(file)) {
                store.saveBlocked = true;
                engine::Log::Error(
                    "PlayerProfile:: The unreadable profile could not be set aside; it is left as it "
                    "is and nothing is saved this run");
            }
            store.live = std::make_unique<PlayerData>(PlayerData::New());
        }
    }
    // Both steps work on Live(), so they come after the record has been chosen.
    PostProcessLoadedData();
    HandleVersioning();
    _loadedPreviously = true;

    // Clears the mark on every Frame::Input, which lets the next frame's first unforced save
    // through. The hooks sit behind the _loadedPreviously check, so repeated Init calls don't add
    // them twice.
    engine::Frame::Input.Add(+[] { _savedThisFrame = false; });
    engine::Application::FocusChanged.Add(&OnFocusChanged);
    engine::Application::PauseChanged.Add(&OnPauseChanged);
    engine::Application::Quitting.Add(&OnQuitting);
}

void PlayerProfile::InitWithEachApp() {
    // The static's initializer runs once, so calling this again registers nothing more.
    static const bool registered = engine::OnAppReset(&InitForNewApp);
    (void)registered;
}

void PlayerProfile::PostProcessLoadedData() {
    UpdateAudioState(Live().SoundDisabled);
    UpdateVibroState(Live().VibroDisabled);
}

// Any version other than the current one is stamped: a record at 5 ends with PrevVersion 5 and
// Version 6, a new one with 0 and 6. A record already at 6 keeps its PrevVersion and
// WasLevelsShift. PrevVersion must be taken before Version is overwritten.
void PlayerProfile::HandleVersioning() {
    PlayerData& record = Live();
    if (record.Version == PlayerData::kCurrentVersion) return;
    record.WasLevelsShift = false;
    record.PrevVersion = record.Version;
    record.Version = PlayerData::kCurrentVersion;
}

void PlayerProfile::SaveData(bool forceSave) {
    if (!_loadedPreviously) return;
    if (!forceSave && _savedThisFrame) return;
    if (TheStore().saveBlocked)
        WarnSaveFailed("the unreadable profile in the way could not be set aside");
    else
        WriteRecord(FullPath());
    // Set after forced, blocked and failed saves as well, so further unforced calls in this frame
    // neither write nor warn again. Changes made after this point wait for a later save.
    _savedThisFrame = true;
}

void PlayerProfile::SaveWithName(const std::string& profileFilename) {
    if (!IsPlainFileName(profileFilename)) {
        WarnSaveFailed("'" + profileFilename + "' is not a plain file name");
        return;
    }
    // Called for its side effect: it makes sure there is a record for WriteRecord to copy, even
    // before Init.
    Live();
    WriteRecord(DirPath() / profileFilename);
}

void PlayerProfile::LoadSpecific(const std::string& profileFilename) {
    if (!IsPlainFileName(profileFilename)) {
        engine::Log::Warning("PlayerProfile:: Failed to load player data ('{}' is not a plain file name)",
                             profileFilename);
        return;
    }
    std::filesystem::path file = DirPath() / profileFilename;
    if (!platform::FileSystem::Current().Exists(file)) return;
    try {
        // ReadProfile finishes before the assignment, so an exception leaves the old record
        // untouched.
        TheStore().live = std::make_unique<PlayerData>(ReadProfile(file));
    } catch (const std::exception& error) {
        engine::Log::Warning("PlayerProfile:: Failed to load player data ({}). Keeping the live record", error.what());
    }
}

// Shows the live record itself; Writing isn't raised, so changes its handlers would make for a
// file don't appear.
std::string PlayerProfile::RecordJson() {
    return RecordToJson(ViewOf(Live()));
}

// Drops the record without saving it; the next Live() makes a new one. The run values return to
// the initial values given in the header, so a value added there needs a line here too.
void PlayerProfile::Reset() {
    Store& store = TheStore();
    store.live.reset();
    store.saveBlocked = false;
    _loadedPreviously = false;
    _savedThisFrame = false;
    TutorialActive = false;
    LoadSigmaGuard = false;
    SigmaLocationPrice = 0;
    CurrentSigmaLocation = 0;
    NetworkLocalTimeDelta = 0;
    HasInternet = false;
    PassiveIncomeTutorialStarted = false;
    FetchedMeta = false;
    PrevRandomBoss = -1;
    CurrentLevelNmb = 0;
    IsFirstLaunch = false;
    // Handlers of Writing are removed as well and have to be added again after a reset.
    Writing.Clear();
}

// ---- Accessors that do more than store ----

void PlayerProfile::SetSoftCurrency(int64_t value) {
    // The old balance is read before the store, so the delta reflects what really changed: from
    // 30, setting -20 stores 0 and reports -30, not -50.
    int64_t before = Live().SoftCurrency;
    Live().SoftCurrency = value < 0 ? 0 : value;
    Hub::Profile::SoftCurrencyChanged.Raise(Live().SoftCurrency);
    Hub::Profile::SoftCurrencyDelta.Raise(Live().SoftCurrency - before);
}

void PlayerProfile::SetMetaCurrency(int64_t value) {
    Live().MetaCurrency = value < 0 ? 0 : value;
    Hub::Profile::MetaCurrencyChanged.Raise(Live().MetaCurrency);
}

// The volume is switched before the event, so handlers find both the record and the listener up to
// date.
void PlayerProfile::SetSoundDisabled(bool value) {
    Live().SoundDisabled = value;
    UpdateAudioState(value);
    Hub::Profile::SoundDisabled.Raise(value);
}

void PlayerProfile::SetVibroDisabled(bool value) {
    Live().VibroDisabled = value;
    UpdateVibroState(value);
    Hub::Profile::VibroDisabled.Raise(value);
}

void PlayerProfile::SetSelectedCharacterId(const std::string& id) {
    // The caller may pass a reference into the record itself, such as SelectedCharacterId() or an
    // element of NewCharactersIds. The copy stays valid while those are overwritten or removed.
    std::string selected = id;
    Live().SelectedCharacterId = selected;
    Live().NewCharactersIds.Remove(selected);
    Hub::Profile::CharacterChanged.Raise(selected);
}

void PlayerProfile::SetSelectedRightHandId(const std::string& id) {
    std::string selected = id;
    Live().SelectedRightHandId = selected;
    // Both hands share NewHandsIds, so selecting a hand on either side clears its new mark for
    // both.
    Live().NewHandsIds.Remove(selected);
    Hub::Profile::RightHandChanged.Raise(selected);
}

void PlayerProfile::SetSelectedLeftHandId(const std::string& id) {
    std::string selected = id;
    Live().SelectedLeftHandId = selected;
    Live().NewHandsIds.Remove(selected);
    Hub::Profile::LeftHandChanged.Raise(selected);
}

// When several pairs have this key, the first one added decides.
RirirHandType PlayerProfile::GetLeftRirirHandTypeByHandId(const std::string& handId) {
    const HandTypePair* pair = GetUnlockedAdditionalLeftHandByHandId(handId);
    return pair ? pair->Value : RirirHandType::Default;
}

RirirHandType PlayerProfile::GetRightRirirHandTypeByHandId(const std::string& handId) {
    const HandTypePair* pair = GetUnlockedAdditionalRightHandByHandId(handId);
    return pair ? pair->Value : RirirHandType::Default;
}

}  // namespace data
