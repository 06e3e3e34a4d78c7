/*
 * Checks the virtual clock of the headless backend and the behaviour of controls that the form
 * code relies on. The timer tests share a fixture whose single timer writes down the virtual time
 * of its ticks, so they compare exact milliseconds and not just counts. Time moves there only
 * through calls on the platform: advance, Sleep, DoEvents and WaitForEvents. The control tests
 * build small forms by hand, or take the real main window, and watch callbacks, focus and pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/controls.h"
#include "platform/headless/headless_platform.h"
#include "shell/form1.h"

// gtest builds a new fixture for each test, so the clock starts at 0 and the expected ticks are
// absolute times. The platform is declared before the timer, so it is constructed first and
// destroyed last.
class HeadlessPlatformTest : public ::testing::Test {
protected:
    HeadlessPlatform hp;
    Timer t{"t", 100};
    std::vector<std::int64_t> ticks;
    void SetUp() override {
        t.onTick = [&] { ticks.push_back(hp.now()); };
    }
};

TEST_F(HeadlessPlatformTest, TimersTickEveryIntervalWhileOn) {
    t.setEnabled(true);
    hp.advance(350);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 200, 300}));
    t.setEnabled(false);
    hp.advance(500);
    EXPECT_EQ(ticks.size(), 3u);
}

// Had the second switch-on at 60 restarted the count, the first tick would come at 160 and the
// list would still be empty at 100. The new interval, by contrast, counts from the moment it is
// set: 150 + 200 = 350, and the one after, 550, lies past the end at 450.
TEST_F(HeadlessPlatformTest, SwitchingOnARunningTimerChangesNothingButANewIntervalRestartsIt) {
    t.setEnabled(true);
    hp.advance(60);
    t.setEnabled(true);
    hp.advance(40);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{100}));
    hp.advance(50);
    t.setInterval(200);  // at 150: the next tick comes a full new interval later
    hp.advance(300);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 350}));
}

TEST_F(HeadlessPlatformTest, SleepRunsNothingAndAnOverdueTimerTicksOnceAfterwards) {
    t.setEnabled(true);
    bool posted = false;
    hp.post([&] { posted = true; });
    // Ten intervals pass here, yet they are not made up for: the next pump moves the clock to
    // 1001, ticks once, and counts the following interval from there, giving 1101.
    hp.Sleep(1000);
    EXPECT_TRUE(ticks.empty());
    EXPECT_FALSE(posted);
    hp.DoEvents();
    EXPECT_TRUE(posted);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1001}));
    EXPECT_EQ(hp.nextTick(t), 1101);
}

TEST_F(HeadlessPlatformTest, EachPumpCostsAMillisecondAndRunsWhatIsDue) {
    std::vector<int> order;
    // Posted in reverse, so the result shows ordering by due time. The pumps reach 1, 2 and 3, and
    // the middle one finds nothing due.
    hp.postAt(3, [&] { order.push_back(3); });
    hp.postAt(1, [&] { order.push_back(1); });
    hp.DoEvents();
    EXPECT_EQ(order, (std::vector<int>{1}));
    hp.DoEvents();
    hp.DoEvents();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_EQ(hp.now(), 3);
}

TEST_F(HeadlessPlatformTest, WaitingForEventsJumpsToTheNextTickAndRefusesToWaitForever) {
    t.setEnabled(true);
    hp.WaitForEvents();
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{100}));
    t.setEnabled(false);
    // With no timer on and nothing posted, no event could ever end the wait, so it throws instead
    // of hanging the test.
    EXPECT_THROW(hp.WaitForEvents(), std::logic_error);
}

TEST(Controls, DisabledControlsAndTheirChildrenIgnoreTheUser) {
    HeadlessPlatform hp;
    Form form("f");
    Frame frame("frame");
    CommandButton b("b");
    OptionButton o("o");
    form.add(b);
    form.add(frame);
    form.add(o, &frame);
    int clicks = 0;
    b.onClick = [&] { ++clicks; };
    o.onClick = [&] { ++clicks; };
    b.setEnabled(false);
    b.click();
    // The option button itself stays enabled; its disabled parent alone must stop the click.
    frame.setEnabled(false);
    o.click();
    EXPECT_EQ(clicks, 0);
    b.setEnabled(true);
    b.click();
    EXPECT_EQ(clicks, 1);
}

TEST(Controls, AScrollBarRaisesItsChangeNestedOnlyForANewValue) {
    ScrollBar s("s");
    s.setRange(0, 7);
    std::vector<int> seen;
    // Reads the value inside the callback, so the new value, already limited to the range, must be
    // stored before the change is raised.
    s.onChange = [&] { seen.push_back(s.value()); };
    s.setValue(3);
    s.setValue(3);
    s.setValue(9);  // beyond the range: the maximum
    EXPECT_EQ(seen, (std::vector<int>{3, 7}));
}

TEST(Controls, GivingAnOptionButtonTheFocusSelectsItAndRaisesItsClick) {
    Form form("f");
    OptionButton a("a"), b("b");
    form.add(a);
    form.add(b);
    a.group = b.group = {&a, &b};
    a.setValue(true);
    int bClicks = 0;
    b.onClick = [&] { ++bClicks; };
    b.setFocus();
    EXPECT_TRUE(b.value());
    EXPECT_FALSE(a.value());
    EXPECT_TRUE(b.hasFocus());
    EXPECT_EQ(bClicks, 1);
}

TEST(Controls, APictureKeepsItsPixelsWhenResizedAndClearsToItsBackground) {
    PictureBox p("p");
    p.setBorder(2);
    p.setWidth(14);
    p.setHeight(14);
    p.fitImage();
    // The border takes 2 pixels on both sides: 14 - 2 * 2 = 10, and later 24 - 4 = 20. Column 15
    // therefore exists only after the second fit and must hold the background colour.
    ASSERT_EQ(p.image.width(), 10);
    p.image.setPixel(3, 4, 0x123456);
    p.setWidth(24);
    p.fitImage();
    EXPECT_EQ(p.image.width(), 20);
    EXPECT_EQ(p.image.pixel(3, 4), 0x123456u);
    EXPECT_EQ(p.image.pixel(15, 4), p.backColor());
    // Setting the background also wipes what was drawn, so the pixel kept through the resize is
    // gone.
    p.setBackColor(ColorWhite);
    EXPECT_EQ(p.image.pixel(3, 4), ColorWhite);
}

TEST(Controls, TheItemsOfADisabledSubmenuCannotBeChosen) {
    HeadlessPlatform hp;
    RecreateForm1();
    Form1& f = form1();
    int chosen = 0;
    f.load_file[2]->onClick = [&] { ++chosen; };
    f.load.setEnabled(false);
    f.load_file[2]->click();
    EXPECT_EQ(chosen, 0);
    f.load.setEnabled(true);
    f.load_file[2]->click();
    EXPECT_EQ(chosen, 1);
}

// The window's keys as the Qt backend handles them: Tab and the side arrows walk the controls
// that take the focus (labels do not), a focused button takes Space and Enter, and a key its
// key-down swallows has no effect at all.
TEST(Controls, TypedKeysMoveTheFocusAndPressTheFocusedButtonUnlessSwallowed) {
    HeadlessPlatform hp;
    Form form("f");
    CommandButton first("first"), second("second");
    Label label("label");
    form.add(first);
    form.add(label);
    form.add(second);
    std::vector<std::string> clicks;
    first.onClick = [&] { clicks.push_back("first"); };
    second.onClick = [&] { clicks.push_back("second"); };
    first.setFocus();

    hp.typeKey(form, VK_RIGHT);
    EXPECT_TRUE(second.hasFocus());
    hp.typeKey(form, VK_RIGHT);  // round to the first again
    EXPECT_TRUE(first.hasFocus());
    hp.typeKey(form, VK_LEFT);
    EXPECT_TRUE(second.hasFocus());
    hp.typeKey(form, VK_TAB);
    EXPECT_TRUE(first.hasFocus());
    hp.typeKey(form, VK_SPACE);
    hp.typeKey(form, VK_TAB);
    hp.typeKey(form, VK_RETURN);
    EXPECT_EQ(clicks, (std::vector<std::string>{"first", "second"}));

    // Zeroing the key code by reference is what swallows a key: Left leaves the focus on the
    // second button and Space adds no click to the two already counted.
    second.onKeyDown = [](std::int16_t& keyCode, std::int16_t) { keyCode = 0; };
    hp.typeKey(form, VK_LEFT);
    hp.typeKey(form, VK_SPACE);
    EXPECT_TRUE(second.hasFocus());
    EXPECT_EQ(clicks.size(), 2u);
    hp.typeKey(form, VK_TAB);  // the window's own key passes no key-down
    EXPECT_TRUE(first.hasFocus());
}
