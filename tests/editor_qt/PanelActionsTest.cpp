// A track builder at work in the window: every Insert entry, the panel's arrows, lists, check
// box and buttons, and the texture list, clicked as the user clicks them; and the panel's own
// refresh never acting as a click.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "editor/EditorGlobals.h"
#include "editor/forms/frmMain.h"
#include "editor/qt/UpDownWidget.h"
#include "editor/selection/selection.h"
#include "platform/MessageBox.h"
#include "tests/editor_qt/EditorWindowFixture.h"
#include "world/objects/TrackObjects.h"

namespace {

// The refusal text the running-platform checks expect. Three refused actions in the pause test
// produce exactly two copies of it.
const char* const kPauseFirst = "You must pause the moving platforms before you can alter them";

}  // namespace

// Helpers that drive the panel through real Qt input events on each control's widget, so the
// editor's handlers run as they would from the user's own mouse and keys.
class PanelActions : public EditorWindowTest {
protected:
    // A click on one arrow of a spin control.
    void Click(const editor::SpinControl& spin, Qt::ArrowType arrow, int times = 1) {
        // ASSERT_NE in this void helper only returns from the helper, so a control without arrows
        // ends the clicking but not the calling test.
        auto* arrows = WidgetOf<editor::UpDownWidget>(&spin);
        ASSERT_NE(arrows, nullptr);
        // Every tool button whose arrow matches is clicked `times` times. If no button matches,
        // nothing is clicked and nothing fails here; only the caller's expectations would notice.
        for (QToolButton* button : arrows->findChildren<QToolButton*>())
            if (button->arrowType() == arrow)
                for (int i = 0; i < times; ++i) QTest::mouseClick(button, Qt::LeftButton);
    }
    void Click(const editor::CommandButton& button) {
        QTest::mouseClick(WidgetOf<QPushButton>(&button), Qt::LeftButton);
    }
    // The user opens a list and steps to its next or previous entry with the keyboard (the
    // window's own keys edit the track and never reach a closed list).
    void Step(const editor::ComboBox& list, Qt::Key key) {
        // The keys go to the open popup's view. Return there takes the highlighted entry and
        // closes the popup, which is the path of a user's choice rather than a programmatic
        // setCurrentIndex.
        auto* combo = WidgetOf<QComboBox>(&list);
        combo->showPopup();
        QTest::keyClick(combo->view(), key);
        QTest::keyClick(combo->view(), Qt::Key_Return);
    }
    // The text the panel displays, compared with the object's values to check the panel's refresh.
    QString Shown(const editor::TextBox& box) { return WidgetOf<QLineEdit>(&box)->text(); }
    void Insert(const editor::MenuItem& entry) { Action(entry)->trigger(); }
};

// The fixture's new track already holds gBlocks[0], and each insert appends. So after these eight
// inserts the count reads 8 and the last block is gBlocks[8].
TEST_F(PanelActions, EveryInsertEntryAddsItsKindAndThePanelShowsIt) {
    for (const editor::MenuItem* entry :
         {&frmMain.mnu_block, &frmMain.mnu_BouncePad, &frmMain.mnu_building, &frmMain.mnu_Endlevel,
          &frmMain.mnu_fallingBlock, &frmMain.mnu_ice, &frmMain.mnu_instantkill, &frmMain.mnu_turbo})
        Insert(*entry);
    EXPECT_EQ(gBlockCount, 8);
    EXPECT_EQ(gBlocks[8].changeactioncode(), 5);
    EXPECT_EQ(Shown(frmMain.txt_depth), "3");
    // With the turbo block inserted last and shown, Combo1 is expected to be disabled.
    EXPECT_FALSE(WidgetOf<QComboBox>(&frmMain.Combo1)->isEnabled());

    // A ramp, star or platform count reads 0 after its first insert, matching the index of the one
    // object, as the block count does.
    Insert(frmMain.mnu_Ramp);
    EXPECT_EQ(gRampCount, 0);
    EXPECT_TRUE(WidgetOf<QPushButton>(&frmMain.cmd_ramp)->isEnabled());
    Insert(frmMain.mnu_Star);
    EXPECT_EQ(gStarCount, 0);
    EXPECT_EQ(Shown(frmMain.txt_Y), "1");
    // Inserting a platform leaves platforms paused, so the pause button offers to unpause. The
    // platform's defaults show as "Right" and a checked loop box.
    Insert(frmMain.mnu_MovingPlatform);
    EXPECT_EQ(gPlatformCount, 0);
    EXPECT_EQ(WidgetOf<QPushButton>(&frmMain.cmd_pause)->text(), "UnPause Platforms");
    EXPECT_TRUE(WidgetOf<QComboBox>(&frmMain.cmbo_Direction)->isEnabled());
    EXPECT_EQ(WidgetOf<QComboBox>(&frmMain.cmbo_Direction)->currentText(), "Right");
    EXPECT_TRUE(WidgetOf<QCheckBox>(&frmMain.Check_Loop)->isChecked());
}

// Traced from the new track's block at the origin: X goes +3 then -1 to 2, Y +2 then -1 to 1, and
// Z +4 then -1 to 3.
TEST_F(PanelActions, TheArrowsMoveAndResizeTheSelection) {
    Click(frmMain.UpDownX, Qt::UpArrow, 3);
    Click(frmMain.UpDownY, Qt::UpArrow, 2);
    Click(frmMain.UpDownY, Qt::DownArrow);
    Click(frmMain.UpDownZ, Qt::UpArrow, 4);
    Click(frmMain.UpDownZ, Qt::DownArrow);
    Click(frmMain.UpDownX, Qt::DownArrow);
    EXPECT_EQ(gBlocks[0].Xpos(), 2.0f);
    EXPECT_EQ(gBlocks[0].Ypos(), 1.0f);
    EXPECT_EQ(gBlocks[0].Zpos(), 3);
    EXPECT_EQ(Shown(frmMain.txt_X), "2");
    EXPECT_EQ(Shown(frmMain.txt_Z), "3");

    // Size traced from the 2 x 1 x 2 block: height 1 +3 -1 = 3, width 2 -1 = 1, and depth 2 +1 -2
    // = 1.
    Click(frmMain.UpDown1, Qt::UpArrow, 3);  // height
    Click(frmMain.UpDown1, Qt::DownArrow);
    Click(frmMain.UpDown2, Qt::DownArrow);  // width
    Click(frmMain.UpDown3, Qt::UpArrow);    // depth
    Click(frmMain.UpDown3, Qt::DownArrow, 2);
    EXPECT_EQ(gBlocks[0].scaleY(), 3.0f);
    EXPECT_EQ(gBlocks[0].scaleX(), 1.0f);
    EXPECT_EQ(gBlocks[0].scalez(), 1.0f);
    EXPECT_EQ(Shown(frmMain.txt_height), "3");
    EXPECT_EQ(Shown(frmMain.txt_depth), "1");
    // Depth is already 1, so this click must leave the scale unchanged.
    Click(frmMain.UpDown3, Qt::DownArrow);  // at its lower limit
    EXPECT_EQ(gBlocks[0].scalez(), 1.0f);
}

// Fifty clicks from X 0 bring the control to its Max at X 50.
TEST_F(PanelActions, AClickAtALimitStillMovesAnUnboundedRampOn) {
    Insert(frmMain.mnu_Ramp);
    Click(frmMain.UpDownX, Qt::UpArrow, 50);
    ASSERT_EQ(gRamps[0].Xpos(), 50);
    ASSERT_EQ(frmMain.UpDownX.Value, frmMain.UpDownX.Max);
    // The control cannot rise past Max, yet the ramp is still expected to move to 51 while the
    // text stays at the limit.
    Click(frmMain.UpDownX, Qt::UpArrow);
    EXPECT_EQ(gRamps[0].Xpos(), 51);
    EXPECT_EQ(Shown(frmMain.txt_X), "50");  // the control shows its limit

    // A block stops at the same limit.
    Insert(frmMain.mnu_block);
    // 51 clicks from 0 would reach 51 unbounded; the block is expected to stop at 50.
    Click(frmMain.UpDownX, Qt::UpArrow, 51);
    EXPECT_EQ(gBlocks[1].Xpos(), 50.0f);
}

TEST_F(PanelActions, PlatformControlsWorkWhilePausedAndRefuseWhileRunning) {
    Insert(frmMain.mnu_MovingPlatform);  // paused by the insert
    clsMovingPlatform& platform = gMovingPlatforms[0];
    // Net changes: speed +2 to 7, distance -1 to 4. The loop click unchecks the box the insert
    // left checked.
    Click(frmMain.UpDown_speed, Qt::UpArrow, 3);
    Click(frmMain.UpDown_speed, Qt::DownArrow);
    Click(frmMain.UpDown_distance, Qt::DownArrow, 2);
    Click(frmMain.UpDown_distance, Qt::UpArrow);
    Step(frmMain.cmbo_Direction, Qt::Key_Up);  // "Left"
    QTest::mouseClick(WidgetOf<QCheckBox>(&frmMain.Check_Loop), Qt::LeftButton);
    EXPECT_EQ(platform.Mspeed(), 7);
    EXPECT_EQ(platform.Mdist(), 4);
    EXPECT_EQ(platform.GetinitalMDir(), 2);
    EXPECT_FALSE(platform.MloopBack());
    EXPECT_EQ(Shown(frmMain.txt_speed), "7");
    // While paused, none of these edits may bring up a message.
    EXPECT_TRUE(messages.empty());

    // The button now reads "Pause Platforms", so the platforms are running. The speed, position
    // and loop changes below should all be refused and leave the platform as it was.
    Click(frmMain.cmd_pause);  // running
    EXPECT_EQ(WidgetOf<QPushButton>(&frmMain.cmd_pause)->text(), "Pause Platforms");
    Click(frmMain.UpDown_speed, Qt::UpArrow);
    Click(frmMain.UpDownX, Qt::UpArrow);
    QTest::mouseClick(WidgetOf<QCheckBox>(&frmMain.Check_Loop), Qt::LeftButton);
    EXPECT_EQ(messages, std::vector<std::string>(2, kPauseFirst));
    EXPECT_EQ(platform.Mspeed(), 7);
    EXPECT_FALSE(platform.MloopBack());
    // The refused controls show the platform's values again.
    EXPECT_EQ(frmMain.UpDown_speed.Value, 7);
    EXPECT_FALSE(WidgetOf<QCheckBox>(&frmMain.Check_Loop)->isChecked());
}

TEST_F(PanelActions, TheRefreshNeverActsAsTheUsersClick) {
    Insert(frmMain.mnu_MovingPlatform);
    clsMovingPlatform& platform = gMovingPlatforms[0];
    // High speed over a distance of 1 makes three moves enough to turn the platform around. Mdir
    // then differs from its initial direction.
    platform.Mspeed(100);
    platform.Mdist(1);
    for (int i = 0; i < 3; ++i) platform.move();  // runs, reverses: now towards -X
    ASSERT_EQ(platform.Mdir(), 2);
    // ShowSelection sets the direction list to the initial direction. The checks below expect that
    // this setting does not write back into the platform's current or initial direction.
    window->RunHandler([] { selection::ShowSelection(); });
    ASSERT_TRUE(WaitForFrames(2));
    EXPECT_EQ(WidgetOf<QComboBox>(&frmMain.cmbo_Direction)->currentText(), "Right");  // as given
    EXPECT_EQ(platform.Mdir(), 2);  // still running the way it goes now
    EXPECT_EQ(platform.GetinitalMDir(), 3);
}

TEST_F(PanelActions, TheStretchersAndRotateRampChangeTheSelection) {
    // From each list's first entry, two steps give a top stretch of 2 and one step gives a side
    // stretch of 1.
    Step(frmMain.Combo1, Qt::Key_Down);
    Step(frmMain.Combo1, Qt::Key_Down);
    Step(frmMain.Combo2, Qt::Key_Down);
    EXPECT_EQ(gBlocks[0].ScaleTextureTop(), 2);
    EXPECT_EQ(gBlocks[0].ScaleTextureSide(), 1);

    Insert(frmMain.mnu_Ramp);
    // Each click of cmd_ramp advances the rotation by one, so two clicks give 2.
    Click(frmMain.cmd_ramp);
    Click(frmMain.cmd_ramp);
    EXPECT_EQ(gRamps[0].GetRotation(), 2);
}

TEST_F(PanelActions, ADoubleClickOnTheTextureListPaintsTheSelection) {
    auto* list = WidgetOf<QListWidget>(&frmMain.File1);
    const QList<QListWidgetItem*> found = list->findItems("brick.bmp", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    const QPoint at = list->visualItemRect(found[0]).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);  // a double-click's first press
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    // One double-click is expected to paint more than one face, A and D alike.
    EXPECT_EQ(gBlocks[0].GetTextureA(), "brick.bmp");
    EXPECT_EQ(gBlocks[0].GetTextureD(), "brick.bmp");

    Insert(frmMain.mnu_Endlevel);  // a special block says so
    // This double-click has no single click before it. The selected end-level block must refuse
    // the texture with its message and keep _WIN.bmp.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(messages, std::vector<std::string>{"This is a special block and it's texture cannot be changed."});
    EXPECT_EQ(gBlocks[1].GetTextureA(), "_WIN.bmp");
}

TEST_F(PanelActions, ABuiltTrackShowsEveryKindWhereThePanelPutIt) {
    // A builder's session: each kind inserted, moved apart with the arrows, resized, painted.
    Insert(frmMain.mnu_building);
    Click(frmMain.UpDownX, Qt::DownArrow, 5);
    Click(frmMain.UpDownZ, Qt::UpArrow, 6);
    Insert(frmMain.mnu_BouncePad);
    Click(frmMain.UpDownX, Qt::UpArrow, 4);
    Insert(frmMain.mnu_turbo);
    Click(frmMain.UpDownX, Qt::UpArrow, 4);
    Click(frmMain.UpDownZ, Qt::UpArrow, 4);
    Insert(frmMain.mnu_Ramp);
    Click(frmMain.UpDownX, Qt::DownArrow, 2);
    Click(frmMain.UpDownZ, Qt::UpArrow, 2);
    Click(frmMain.UpDown2, Qt::UpArrow);
    Insert(frmMain.mnu_Star);
    Click(frmMain.UpDownZ, Qt::UpArrow, 3);
    Click(frmMain.UpDownY, Qt::UpArrow, 1);
    Insert(frmMain.mnu_MovingPlatform);
    Click(frmMain.UpDownZ, Qt::UpArrow, 9);
    Click(frmMain.UpDown2, Qt::UpArrow, 2);
    // Every arrow click above succeeded, so no refusal was shown. The captures are saved as
    // artifacts for viewing.
    ASSERT_TRUE(messages.empty());
    ASSERT_TRUE(WaitForFrames(3));
    const QImage picture = CaptureViewport("editor_built_track");
    window->grab().save(QString::fromStdString(ArtifactsFolder() + "/editor_built_track_window.png"));
    // Platform width: 2 plus two clicks gives 4. Ramp width: one click gives 2.
    EXPECT_EQ(gMovingPlatforms[0].scaleX(), 4.0f);
    EXPECT_EQ(gRamps[0].scaleX(), 2);
    EXPECT_EQ(gStars[0].Zpos(), 4);

    // The platform painted from the list and set running: it leaves the place it stood.
    auto* list = WidgetOf<QListWidget>(&frmMain.File1);
    QListWidgetItem* wood = list->findItems("wood.bmp", Qt::MatchExactly).value(0);
    ASSERT_NE(wood, nullptr);
    const QPoint at = list->visualItemRect(wood).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);  // a double-click's first press
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    Click(frmMain.cmd_pause);
    // Ten frames of running must carry the platform past X 0.3 and change the picture from the
    // paused capture.
    ASSERT_TRUE(WaitForFrames(10));
    const QImage running = CaptureViewport("editor_built_track_running");
    EXPECT_EQ(gMovingPlatforms[0].GetTextureD(), "wood.bmp");
    EXPECT_GT(gMovingPlatforms[0].Xpos(), 0.3f);
    EXPECT_NE(running, picture);
}

TEST_F(PanelActions, ArrowHeldOverARefusalGivesOneMessage) {
    // Real message boxes, each closed a little later as the user would close it.
    int closed = 0;
    platform::SetMessageBoxHandler([this, &closed](const std::string& text, const std::string& title) {
        messages.push_back(text);
        // After a third message the handler returns at once without a box, so a repeat that never
        // stops cannot block the test in exec().
        if (messages.size() > 3) return;  // boxes opened without end fail the test instead of hanging it
        QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
                        QMessageBox::Ok, window.get());
        // The box closes itself after 200 ms inside its own event loop, and exec() returns only
        // then.
        QTimer::singleShot(200, &box, &QMessageBox::accept);
        box.exec();
        ++closed;
    });
    Insert(frmMain.mnu_BouncePad);
    QToolButton* up = nullptr;
    for (QToolButton* button : WidgetOf<editor::UpDownWidget>(&frmMain.UpDown1)->findChildren<QToolButton*>())
        if (button->arrowType() == Qt::UpArrow) up = button;
    ASSERT_NE(up, nullptr);
    // The press is held without a release, so any further change has to come from the arrow's own
    // repetition.
    QTest::mousePress(up, Qt::LeftButton);  // held: its first repeat is refused
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed > 0; })) << "no refusal came";
    // The box must have released the arrow; otherwise the arrow would keep repeating into more
    // refusals after the box.
    EXPECT_FALSE(up->isDown()) << "still held after the box, the arrow would go on repeating";
    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_EQ(messages, std::vector<std::string>{"This block type cannot be resized"});

    // The same arrow button is reused on a resizable block. Index 2 follows the original block and
    // the bounce pad, and its height goes from 1 to 2 with no new message.
    Insert(frmMain.mnu_block);
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(gBlocks[2].scaleY(), 2.0f);
    EXPECT_EQ(messages.size(), 1u);
}
