#include "main.h"

#include "app.h"
#include "core/audio/audio_settings.h"
#include "core/audio/scene_music_service.h"
#include "core/audio/typing_sound_service.h"
#include "core/theme/theme_mode_settings.h"
#include "core/tts/word_tts.h"
#include "core/window/desktop_window_bootstrap.h"
#include "data/local/database_bootstrap.h"

#include <QApplication>
#include <QFont>
#include <QMainWindow>

namespace keypip {

QCoro::Task<> main(QMainWindow& window)
{
    // Under C.UTF-8 the CJK fallback picks Japanese glyph forms; name the family.
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Color Emoji")});
    QApplication::setFont(font);

    configureDesktopWindow(window);
    DatabaseBootstrap::ensureInitialized();
    AudioSettings::instance().ensureLoaded();
    ThemeModeSettings::instance().ensureLoaded();
    TypingSoundService::instance().ensureInitialized();
    SceneMusicService::instance().ensureInitialized();
    // Not awaited: speech warms up while the first frame is built.
    WordTts::instance().ensureInitialized();

    window.setCentralWidget(new KeypipApp(&window));
    co_return;
}

} // namespace keypip
