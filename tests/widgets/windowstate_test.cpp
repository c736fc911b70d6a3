// A fixed-size window that is asked to maximise or go full screen stays as it was.
#include "app/windowstate.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace zarnel {
namespace {

TEST(WindowStateTest, MaximiseAndFullScreenAreUndone) {
    for (const Qt::WindowStates request :
         {Qt::WindowStates(Qt::WindowMaximized), Qt::WindowStates(Qt::WindowFullScreen),
          Qt::WindowMaximized | Qt::WindowFullScreen}) {
        QWidget window;
        window.setFixedSize(502, 579);
        window.move(40, 30);
        // Installed before the window is shown, so it is in place for the request below.
        keepWindowUnmaximized(window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Read only once the window is exposed, when the platform has placed it; the position
        // asked for above may not be the one it got.
        const QRect before = window.geometry();

        window.setWindowState(request);
        // Waits with the event loop running, because the state may be undone only after
        // setWindowState has returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.windowState() == Qt::WindowNoState; }))
            << int(request);
        EXPECT_EQ(window.windowHandle()->windowStates(), Qt::WindowNoState);
        EXPECT_EQ(window.geometry(), before) << int(request);
    }
}

TEST(WindowStateTest, MinimisingStaysPossible) {
    QWidget window;
    window.setFixedSize(200, 100);
    keepWindowUnmaximized(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.setWindowState(Qt::WindowMinimized);
    // Lets queued events run, so that an undoing that arrives late would be seen here.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.windowState(), Qt::WindowMinimized);
}

} // namespace
} // namespace zarnel
