/*
 * Takes the craft lab from picking two hands through merging to applying the result, and checks
 * the screen against the hands that PlayerProfile holds as unlocked, applied and selected. A pair
 * whose result is locked needs the merge button; one whose result is unlocked shows it after the
 * second pick. The first apply of a merged hand costs a video, and AppliedMergedHands remembers
 * that it was paid. The last test follows the notice that announces a possible merge and opens the
 * lab.
 */
#include "engine/ui/pointer_events.h"
#include "hands/preview/preview_hand.h"
#include "lab_fixture.h"
#include "ui/lab/craft_lab_ui.h"
#include "ui/lab/merge_notices.h"

namespace {

using data::Hub;
using data::PlayerProfile;
using ui_testing::LabFixture;

class CraftFlow : public LabFixture {
protected:
    // Adds to the hands the fixture's profile starts with. The tests also pick GreenRope and
    // LightHand, which are not listed here and must already be there.
    CraftFlow() {
        for (const char* id : {"BlueRope", "RedRope", "YellowRope", "FireHand", "WaterHand"})
            PlayerProfile::UnlockedHandIds().Add(id);
    }
    ui::CraftLabUI& Lab() { return Component<ui::CraftLabUI>("Screens/CraftLab"); }
    ui::CraftLabUIItem& Tile(const std::string& id) {
        return Component<ui::CraftLabUIItem>("Screens/CraftLab/Root/Elements/Row/Content/" + id);
    }
    hands::PreviewHandChooser& Preview(const std::string& place) {
        return Component<hands::PreviewHandChooser>("Screens/CraftLab/Root/Stage/" + place);
    }
    bool Shown(const std::string& path) { return At("Screens/CraftLab/Root/" + path).ActiveSelf(); }
    /// A tap on a tile of the row, which may lie beyond the row's visible part.
    void Pick(const std::string& id) {
        // Calls the tile's handler directly, without hit testing, so a dimmed tile has to refuse
        // the tap by itself. The wait lets the pick take effect on the screen.
        engine::PointerEvent press;
        Tile(id).OnPointerClick(press);
        Wait(0.3);
    }
};

TEST_F(CraftFlow, MergingUnlocksBothResultsAndTheFirstApplyCostsAVideo) {
    OpenCraft();
    EXPECT_TRUE(Tile("GreenRope").IsPulsing() && Tile("BlueRope").IsPulsing()) << "their result is still locked";
    Pick("GreenRope");
    EXPECT_TRUE(Tile("WaterHand").IsBlackedOut()) << "it does not combine with the first pick";
    EXPECT_FALSE(Tile("BlueRope").IsBlackedOut());
    Pick("BlueRope");
    EXPECT_TRUE(Shown("Merge"));
    TapOn("CraftLab/Root/Merge");
    // Invoke reaches the button although the first tap has hidden it. A merge started twice would
    // show as a second entry in `unlocked`.
    Component<engine::Button>("Screens/CraftLab/Root/Merge").Invoke();  // a second tap, too late
    EXPECT_EQ(unlocked, (std::vector<std::string>{"BlueGreenRope"})) << "announced once, for the first result";
    // The recipe gives two hands. Both are unlocked at the tap, before the animation has run, but
    // only the first is announced.
    EXPECT_TRUE(PlayerProfile::UnlockedHandIds().Contains("LightningHand"));
    EXPECT_FALSE(Shown("Merge"));
    EXPECT_EQ(TextAt("Screens/CraftLab/Root/HandName"), "Blue-Green Rope");
    // Long enough for the whole merge animation, after which the result stands in the preview.
    Wait(2.5);
    EXPECT_EQ(Preview("Result").ActiveHandTr(), &At("Screens/CraftLab/Root/Stage/Result/BlueGreenRope"));
    EXPECT_TRUE(Shown("ApplyVideo"));
    EXPECT_FALSE(Shown("Apply"));

    videoAnswer = ui_testing::VideoAnswer::ClosedEarly;
    TapOn("CraftLab/Root/ApplyVideo");
    EXPECT_FALSE(tapLocked);
    EXPECT_TRUE(Shown("ApplyVideo")) << "nothing applied without the video";
    videoAnswer = ui_testing::VideoAnswer::Watched;
    TapOn("CraftLab/Root/ApplyVideo");
    EXPECT_FALSE(tapLocked);
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), "LightningHand") << "a pair recipe: the second result on the left";
    EXPECT_EQ(PlayerProfile::SelectedRightHandId(), "BlueGreenRope");
    EXPECT_TRUE(PlayerProfile::AppliedMergedHands().Contains("LightningHand"));
    EXPECT_EQ(levelStarts, 1);
    EXPECT_FALSE(Lab().IsOpen());

    // The next time the same pair offers the plain apply button, and a single-result recipe equips both sides.
    Hub::ToggleCraftLab.Raise(true);
    Frame();
    Pick("GreenRope");
    Pick("BlueRope");
    Wait(2.5);
    EXPECT_TRUE(Shown("Apply"));
    EXPECT_FALSE(Shown("ApplyVideo"));
    // Unlocked and marked as applied by hand, so that fire and light offer the plain apply button
    // with no merge or video before it.
    PlayerProfile::UnlockedHandIds().Add("CremationHand");
    PlayerProfile::AppliedMergedHands().Add("CremationHand");
    TapOn("Slots/Second/Slot");
    Pick("FireHand");  // dimmed beside the green rope: a dimmed tile takes no tap
    EXPECT_EQ(Lab().Combination(), (std::vector<std::string>{"GreenRope"}));
    // Tapping a slot takes its hand out. With the green rope gone both slots are empty, and fire
    // can be picked.
    TapOn("Slots/First/Slot");
    Pick("FireHand");
    Pick("LightHand");
    Wait(2.5);
    TapOn("CraftLab/Root/Apply");
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), "CremationHand");
    EXPECT_EQ(PlayerProfile::SelectedRightHandId(), "CremationHand");
}

TEST_F(CraftFlow, ClosingDuringTheMergeStopsItAndTheNextOpeningStartsClean) {
    OpenCraft();
    Pick("GreenRope");
    Pick("BlueRope");
    TapOn("CraftLab/Root/Merge");
    Wait(0.7);  // past the wait, into the slide
    ASSERT_TRUE(Lab().MergeInProcess());
    Hub::ToggleCraftLab.Raise(false);
    // Checked before another frame runs: closing must stop the merge at once, not at the next
    // update.
    EXPECT_FALSE(Lab().MergeInProcess());
    Wait(2.5);  // the slide and the growth would have ended by now
    EXPECT_EQ(Preview("Result").ActiveHandTr(), nullptr) << "no result shown behind the closed screen";
    EXPECT_FALSE(At("Screens/CraftLab/Root/Stage/MergeVfx").ActiveSelf());

    Hub::ToggleCraftLab.Raise(true);
    Frame();
    EXPECT_TRUE(Lab().Combination().empty());
    Pick("GreenRope");
    Pick("BlueRope");
    // No tap on the merge button this time: the interrupted merge had already unlocked its result,
    // so the two picks are enough to show it.
    Wait(2.5);
    EXPECT_EQ(Preview("Result").ActiveHandTr(), &At("Screens/CraftLab/Root/Stage/Result/BlueGreenRope"));
}

TEST_F(CraftFlow, AnApplyVideoStillPlayingWhenTheScreenClosesStartsNoLevelAndLeavesNothingStuck) {
    OpenCraft();
    Pick("GreenRope");
    Pick("BlueRope");
    TapOn("CraftLab/Root/Merge");
    Wait(2.5);
    // The video stays open until EndVideo is called, which leaves room to tap again and to close
    // the screen in between.
    videoAnswer = ui_testing::VideoAnswer::Later;
    TapOn("CraftLab/Root/ApplyVideo");
    EXPECT_TRUE(tapLocked);
    Component<engine::Button>("Screens/CraftLab/Root/ApplyVideo").Invoke();  // a second tap
    EXPECT_EQ(videosAsked, 1);
    Hub::ToggleCraftLab.Raise(false);
    // The video ends as watched when the lab is already closed, so the hand counts as paid for,
    // but no level may start.
    EndVideo(true);
    EXPECT_FALSE(tapLocked);
    EXPECT_EQ(levelStarts, 0) << "a closed screen starts no level";
    EXPECT_TRUE(PlayerProfile::AppliedMergedHands().Contains("BlueGreenRope")) << "the video was watched";

    OpenCraft();
    EXPECT_TRUE(Lab().Combination().empty());
    Pick("GreenRope");
    Pick("BlueRope");
    Wait(2.5);
    EXPECT_TRUE(Shown("Apply")) << "paid for once";
    TapOn("CraftLab/Root/Apply");
    EXPECT_EQ(levelStarts, 1);
}

TEST_F(CraftFlow, UnpickingAMergedPairLetsTheNextPairMergeAndShowsTheRemainingPick) {
    OpenCraft();
    Pick("GreenRope");
    Pick("BlueRope");
    TapOn("CraftLab/Root/Merge");
    Wait(2.5);
    TapOn("Slots/First/Slot");
    EXPECT_FALSE(Lab().Merged());
    EXPECT_EQ(Lab().Combination(), (std::vector<std::string>{"BlueRope"}));
    // The blue rope was the second pick, yet a single remaining hand is previewed on the left. It
    // keeps its slot, which is why the second slot is tapped below to clear it.
    EXPECT_TRUE(At("Screens/CraftLab/Root/Stage/Left").ActiveSelf());
    EXPECT_EQ(Preview("Left").ActiveHandTr(), &At("Screens/CraftLab/Root/Stage/Left/BlueRope"))
        << "the removed hand leaves the preview";
    EXPECT_FALSE(At("Screens/CraftLab/Root/Stage/Left/GreenRope").ActiveSelf());

    // A pair whose result is still locked offers the merge button again.
    TapOn("Slots/Second/Slot");
    Pick("RedRope");
    Pick("YellowRope");
    EXPECT_TRUE(Shown("Merge"));
    EXPECT_TRUE(Shown("Elements"));
}

TEST_F(CraftFlow, OnePickNamesTheLockedHandsThatWouldMergeWithIt) {
    // Takes back what the constructor unlocked. Light also merges with fire, but that hand is
    // owned, so the popup names water alone.
    PlayerProfile::UnlockedHandIds().Remove("WaterHand");
    OpenCraft();
    Pick("LightHand");
    EXPECT_TRUE(At("Screens/CraftLab/Root/Popup/Box").ActiveSelf());
    EXPECT_EQ(TextAt("Screens/CraftLab/Root/Popup/Box/Label"), "Unlock <sprite name=water_hand> to merge it");
    EXPECT_TRUE(Tile("WaterHand").IsPulsing());
    // Outlasts the popup, which closes without a tap.
    Wait(3.2);
    EXPECT_FALSE(At("Screens/CraftLab/Root/Popup/Box").ActiveSelf());
}

TEST_F(CraftFlow, TheMergeNoticeAnnouncesThePairItFoundOnce) {
    // The water and light hands merge into a hand already owned; fire and light into one not owned yet. The
    // notice must name the second pair, though the water hand was unlocked before the fire hand.
    PlayerProfile::UnlockedHandIds() = {};
    // Water and light make LightningHand, which is in the list; fire and light make CremationHand,
    // which is not.
    for (const char* id : {"GreenRope", "LightHand", "WaterHand", "LightningHand", "FireHand"})
        PlayerProfile::UnlockedHandIds().Add(id);
    Hub::Profile::HandUnlocked.Raise(std::string("LightHand"));
    // Raised twice on purpose: the state below must still hold a single pair.
    Hub::Profile::HandUnlocked.Raise(std::string("LightHand"));
    Generate();
    ASSERT_TRUE(At("Popups/MergePopup/Root").ActiveSelf());
    ASSERT_EQ(PlayerProfile::MergeNotificationsState().size(), 1u);
    EXPECT_EQ(PlayerProfile::MergeNotificationsState()[0].FirstHandId, "FireHand");
    EXPECT_EQ(PlayerProfile::MergeNotificationsState()[0].SecondHandId, "LightHand");
    TapOn("MergePopup/Root/Box/Open");
    EXPECT_TRUE(Lab().IsOpen());
    EXPECT_FALSE(At("Popups/MergePopup/Root").ActiveSelf());
    Hub::ToggleCraftLab.Raise(false);

    // The same pair reached from its other hand, which must count as already announced.
    Hub::Profile::HandUnlocked.Raise(std::string("FireHand"));
    Generate();
    EXPECT_FALSE(At("Popups/MergePopup/Root").ActiveSelf()) << "an announced pair is not announced again";
    // Nor while the islands are open; it waits for the next chance.
    PlayerProfile::UnlockedHandIds().Add("RedRope");
    // Red and yellow make a new pair whose result is still locked, so a notice is due.
    PlayerProfile::UnlockedHandIds().Add("YellowRope");
    Hub::Profile::HandUnlocked.Raise(std::string("YellowRope"));
    Hub::ToggleIslandsMeta.Raise(true);
    Generate();
    EXPECT_FALSE(At("Popups/MergePopup/Root").ActiveSelf());
    Hub::ToggleIslandsMeta.Raise(false);
    // Closing the lab is the next chance: the waiting notice appears without another Generate.
    Hub::ToggleLab.Raise(false);
    EXPECT_TRUE(At("Popups/MergePopup/Root").ActiveSelf());
}

}  // namespace
