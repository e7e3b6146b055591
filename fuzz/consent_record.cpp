// The stored consent record as the consent controller reads it at start, then what the controller does with a
// record once the player has decided: build its strings, write the shared preferences and save it. The saved
// record must read back equal to the one in use.

#include "data/record_codec.h"
#include "foundation/saving_system.h"
#include "fuzz_support.h"
#include "platform/data_folder.h"
#include "platform/preferences.h"
#include "publisher_sdk/cmp.h"

#include <cstddef>
#include <cstdint>
#include <string>

using publisher_sdk::CMP;
using publisher_sdk::TCData;
using Saver = foundation::SavingSystem<TCData>;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietLog();
    fuzzing::MemoryFileSystem files;
    platform::FileSystem::SetCurrent(&files);
    platform::DataFolder::Set("/data");
    platform::Preferences::Reset();
    files.files[Saver::SavePath().string()] = std::string(reinterpret_cast<const char*>(data), size);

    try {
        CMP::Data() = Saver::LoadJsonData();
    } catch (const std::exception&) {
        CMP::Data() = TCData{};
    }
    CMP::GetLegitimateInterestStatus(publisher_sdk::ToogleType::UseLimitedDataToSelectAds, "Adjust");
    CMP::HasAdConsent();
    CMP::UpdateConsents();
    CMP::SaveTCData();
    std::string vendorString = platform::Preferences::Shared().GetString("IABTCF_VendorConsents");
    if (vendorString.size() > static_cast<size_t>(publisher_sdk::ConsentTable::kLargestId))
        fuzzing::Lost("a stored id makes the consent string huge", "", std::to_string(vendorString.size()));

    TCData saved = Saver::LoadJsonData();
    if (!(saved == CMP::Data()))
        fuzzing::Lost("the consent record changed when saved", data::RecordToJson(data::ViewOf(CMP::Data())),
                      data::RecordToJson(data::ViewOf(saved)));

    platform::Preferences::Reset();
    platform::FileSystem::SetCurrent(nullptr);
    platform::DataFolder::Reset();
    return 0;
}
