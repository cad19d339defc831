#include "main.h"

#include "app.h"
#include "core/audio/audio_settings.h"
#include "core/audio/scene_music_service.h"
#include "core/audio/typing_sound_service.h"
#include "core/theme/desktop_appearance.h"
#include "core/theme/theme_mode_settings.h"
#include "core/tts/word_tts.h"
#include "core/window/desktop_window_bootstrap.h"
#include "data/local/database_bootstrap.h"
#include "presentation/widgets/material_icons.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QFont>
#include <QMainWindow>
#include <QThreadPool>

namespace keypip {

Q_DECLARE_LOGGING_CATEGORY(lcStartup)

QCoro::Task<> main(QMainWindow& window)
{
    // The desktop's settings come from a helper process: ask now, read when the theme is built.
    DesktopAppearance::instance().prefetch();
    // Under C.UTF-8 the CJK fallback picks Japanese glyph forms; name the family.
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Color Emoji")});
    QApplication::setFont(font);
    // Before any text is measured: adding a font later empties Qt's font caches.
    MaterialIcons::ensureFont();
    // Qt's painter splits larger fills across the global pool, one thread per core. Our
    // pages fill small areas, so two helpers are plenty and the rest would only cost
    // start-up time and a stack and heap arena each.
    QThreadPool::globalInstance()->setMaxThreadCount(2);

    QElapsedTimer clock;
    clock.start();
    qCDebug(lcStartup, "start-up sequence begins at %lld ms", QDateTime::currentMSecsSinceEpoch());
    const auto step = [&clock](const char* name) {
        qCDebug(lcStartup, "%s done at %lld ms", name, clock.elapsed());
    };
    configureDesktopWindow(window);
    DatabaseBootstrap::ensureInitialized();
    AudioSettings::instance().ensureLoaded();
    step("audio settings");
    ThemeModeSettings::instance().ensureLoaded();
    step("theme settings");
    TypingSoundService::instance().ensureInitialized();
    step("typing sounds");
    SceneMusicService::instance().ensureInitialized();
    step("scene music");
    // Not awaited: speech warms up while the first frame is built.
    WordTts::instance().ensureInitialized();
    step("speech started");

    window.setCentralWidget(new KeypipApp(&window));
    step("root mounted");
    co_return;
}

} // namespace keypip
