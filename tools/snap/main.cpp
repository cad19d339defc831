// snap: renders a widget gallery or a route offscreen to PNG.
//   snap --widget <name>|--route <path> --mode light|dark --style standard|playful
//        --band young|junior|teen --size WxH --out file.png [--time 0..1] [--scale N]
//   snap --list
#include "core/app_paths.h"
#include "core/theme/age_themed_app.h"
#include "core/theme/desktop_appearance.h"
#include "core/theme/theme_mode_settings.h"
#include "snap_registry.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QVBoxLayout>

#include <cstdio>
#include <vector>

using namespace keypip;
using namespace keypip::snap;

namespace {

// Prints the message on stderr with a "snap:" prefix and returns 2, so each check in main can end
// with a single `return fail(...)` that makes 2 the exit status.
int fail(const QString& message)
{
    std::fprintf(stderr, "snap: %s\n", qPrintable(message));
    return 2;
}

// Pumps the event loop for at least `ms` milliseconds so that layouts, posted events and timers
// run before the window is grabbed. The body runs once even when `ms` is zero.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    do {
        // Each pass processes events for at most 20 ms, so the total wait passes `ms` by about one
        // pass at most.
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        // Deferred deletions are sent explicitly, since processEvents called outside a running
        // event loop does not perform them.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (timer.elapsed() < ms);
}

} // namespace

int main(int argc, char** argv)
{
    // QApplication would take "--style" as its widget style: rename ours first. The
    // scale is read before the application exists, as it sets the device pixel ratio.
    std::vector<QByteArray> args(argv, argv + argc);
    // Index 0 is the program name and is skipped. Only the two-argument form, as in "--scale 2",
    // reaches QT_SCALE_FACTOR here.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--style" || args[i] == "-style")
            args[i] = "--visual-style";
        // The `i + 1` bound keeps a trailing "--scale" with no value from reading past the end.
        if (args[i] == "--scale" && i + 1 < args.size())
            qputenv("QT_SCALE_FACTOR", args[i + 1]);
    }
    // argvCopy points into the buffers owned by `args`, which must stay alive as long as `app`
    // does. Both live until main returns.
    std::vector<char*> argvCopy;
    for (QByteArray& a : args)
        argvCopy.push_back(a.data());
    // The trailing null keeps argv[argc] null, as C programs expect.
    argvCopy.push_back(nullptr);
    // This is passed by reference, and QApplication may lower it as it removes the arguments it
    // consumes.
    int argcCopy = argc;
    // Rendering offscreen needs no display. A platform already chosen in the environment is left
    // as it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argcCopy, argvCopy.data());
    QApplication::setOrganizationName(QStringLiteral("KeypipSnap"));
    QApplication::setApplicationName(QStringLiteral("snap"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Render a widget gallery or a route to PNG"));
    parser.addHelpOption();
    const QCommandLineOption widgetOpt(QStringLiteral("widget"), QStringLiteral("gallery name"),
                                       QStringLiteral("name"));
    const QCommandLineOption routeOpt(QStringLiteral("route"), QStringLiteral("route path"),
                                      QStringLiteral("path"));
    const QCommandLineOption modeOpt(QStringLiteral("mode"), QStringLiteral("light or dark"),
                                     QStringLiteral("mode"), QStringLiteral("light"));
    // This is registered under the renamed name. The help text shows the flag the user actually
    // types.
    const QCommandLineOption styleOpt(QStringList{QStringLiteral("visual-style")},
                                      QStringLiteral("--style standard or playful"), QStringLiteral("style"),
                                      QStringLiteral("standard"));
    const QCommandLineOption bandOpt(QStringLiteral("band"), QStringLiteral("young, junior or teen"),
                                     QStringLiteral("band"), QStringLiteral("junior"));
    const QCommandLineOption sizeOpt(QStringLiteral("size"), QStringLiteral("window size WxH"),
                                     QStringLiteral("WxH"), QStringLiteral("1280x800"));
    const QCommandLineOption outOpt(QStringLiteral("out"), QStringLiteral("PNG file to write"),
                                    QStringLiteral("file"));
    const QCommandLineOption timeOpt(QStringLiteral("time"), QStringLiteral("decoration loop value 0..1"),
                                     QStringLiteral("t"), QStringLiteral("0"));
    // Accepted only so that the parser does not reject it. Its value already took effect through
    // QT_SCALE_FACTOR.
    const QCommandLineOption scaleOpt(QStringLiteral("scale"), QStringLiteral("device pixel ratio"),
                                      QStringLiteral("n"));
    const QCommandLineOption listOpt(QStringLiteral("list"), QStringLiteral("list the galleries"));
    parser.addOptions(
        {widgetOpt, routeOpt, modeOpt, styleOpt, bandOpt, sizeOpt, outOpt, timeOpt, scaleOpt, listOpt});
    // process() ends the program by itself on --help or on an unknown option.
    parser.process(app);

    // --list is answered before anything else is validated, so it needs no --out.
    if (parser.isSet(listOpt)) {
        QTextStream out(stdout);
        for (const QString& name : SnapRegistry::widgetNames())
            out << name << "\t" << SnapRegistry::description(name) << "\n";
        out << "route\t" << (SnapRegistry::routeRenderer() ? "available" : "not available yet") << "\n";
        return 0;
    }

    SnapRequest request;
    request.widget = parser.value(widgetOpt);
    request.route = parser.value(routeOpt);
    // Equal emptiness means both were given or neither was. For example, "--widget a --route /x"
    // fails, and so does giving neither.
    if (request.widget.isEmpty() == request.route.isEmpty())
        return fail(QStringLiteral("give exactly one of --widget or --route"));
    const QString mode = parser.value(modeOpt);
    if (mode != QLatin1String("light") && mode != QLatin1String("dark"))
        return fail(QStringLiteral("--mode must be light or dark"));
    request.brightness = mode == QLatin1String("dark") ? Brightness::dark : Brightness::light;
    const QString style = parser.value(styleOpt);
    if (style != QLatin1String("standard") && style != QLatin1String("playful"))
        return fail(QStringLiteral("--style must be standard or playful"));
    request.style = visualThemeStyleFromId(style);
    const QString band = parser.value(bandOpt);
    // A round trip: any name that ageBandFromId does not turn back into the same id is rejected.
    if (id(ageBandFromId(band)) != band)
        return fail(QStringLiteral("--band must be young, junior or teen"));
    request.band = ageBandFromId(band);
    // "1280x800" splits into two parts. "1280" alone gives one part, so okW stays false and the
    // size check fails. "99x800" parses but fails the 100 minimum.
    const QStringList wh = parser.value(sizeOpt).split(u'x');
    bool okW = false, okH = false;
    if (wh.size() == 2)
        request.size = QSize(wh[0].toInt(&okW), wh[1].toInt(&okH));
    if (!okW || !okH || request.size.width() < 100 || request.size.height() < 100)
        return fail(QStringLiteral("--size must be WxH, at least 100x100"));
    // A non-numeric --time reads as 0, and out-of-range values are clamped, so 1.5 becomes 1.0.
    request.time = std::clamp(parser.value(timeOpt).toDouble(), 0.0, 1.0);
    const QString outPath = parser.value(outOpt);
    if (outPath.isEmpty())
        return fail(QStringLiteral("--out is required"));

    // An unknown gallery name yields an empty function, which is caught just below.
    SnapRenderer renderer =
        request.route.isEmpty() ? SnapRegistry::widget(request.widget) : SnapRegistry::routeRenderer();
    if (!renderer) {
        return fail(request.route.isEmpty()
                        ? QStringLiteral("unknown gallery \"%1\" (try --list)").arg(request.widget)
                        : QStringLiteral("no route renderer is registered yet"));
    }

    // A private app-data dir: choosing the mode and style must not touch the user's files.
    QTemporaryDir data;
    // This must precede ensureLoaded and the setters, so that the mode and style they save land in
    // the temporary dir. QTemporaryDir deletes that dir when main returns.
    AppPaths::setOverride(data.path());
    DesktopAppearance::instance().setOverride(request.brightness == Brightness::dark, false);
    ThemeModeSettings::instance().ensureLoaded();
    ThemeModeSettings::instance().setMode(request.brightness == Brightness::dark ? ThemeMode::dark
                                                                                 : ThemeMode::light);
    ThemeModeSettings::instance().setVisualStyle(request.style);

    // The window is on the stack. The layout, the themed root and the rendered content are owned
    // by it through parenting.
    QWidget window;
    window.setObjectName(QStringLiteral("snapWindow"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* themed = new AgeThemedApp(nullptr, &window);
    themed->setAgeBand(request.band);
    layout->addWidget(themed);
    // The window is resized before the renderer runs, so the content is built into a window of the
    // requested size.
    window.resize(request.size);
    themed->setContent(renderer(request, &window));
    window.show();
    // 250 ms is longer than the 60 and 150 ms timers the route renderer schedules, so the
    // entrances are finished before the grab.
    settle(250);
    // grab() keeps the device pixel ratio, so with --scale 2 a 1280x800 window gives a 2560x1600
    // image.
    const QImage image = window.grab().toImage();
    // Missing parent directories are created. A failure here surfaces as the save error below.
    QDir().mkpath(QFileInfo(outPath).absolutePath());
    if (!image.save(outPath, "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(outPath));
    // On success, the written path is the only output on stdout.
    std::printf("%s\n", qPrintable(outPath));
    return 0;
}
