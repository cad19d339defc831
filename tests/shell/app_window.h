#pragma once

#include "app.h"
#include "core/router/router.h"
#include "core/theme/desktop_appearance.h"
#include "presentation/widgets/typing_keyboard_listener.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace keypip::test {

// The real root (theme, router and every page) in a window of the given size,
// with desktop animations off so tests see settled states at once.
struct AppWindow {
    explicit AppWindow(QSize size = {960, 640})
    {
        DesktopAppearance::instance().setOverride(false, false);
        app = std::make_unique<KeypipApp>();
        app->resize(size);
        app->show();
        QApplication::setActiveWindow(app.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(app.get()));
    }
    ~AppWindow()
    {
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DesktopAppearance::instance().clearOverride();
    }

    Router& router() const { return *app->router(); }

    // Goes to `location`, lets the page settle and the pages that left go away.
    void go(const QString& location) const
    {
        router().go(location);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <typename T> T* find(const QString& objectName) const { return app->findChild<T*>(objectName); }

    // Types `text` as key presses into the page's key listener; line feeds are
    // typed as Enter.
    void type(const QString& text) const
    {
        auto* listener = router().currentPage()->findChild<TypingKeyboardListener*>();
        ASSERT_NE(listener, nullptr);
        for (QChar c : text) {
            if (c == u' ')
                QTest::keyClick(listener, Qt::Key_Space);
            else if (c == u'\n')
                QTest::keyClick(listener, Qt::Key_Return);
            else
                QTest::keyClick(listener, c.toLatin1());
        }
    }

    std::unique_ptr<KeypipApp> app;
};

} // namespace keypip::test
