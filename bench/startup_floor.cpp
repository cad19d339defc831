// The floor for bench/startup.sh: a bare Qt window of the same size with one line of
// Chinese text in the same font, logging its first frame the way the program does. Its
// figures show how much of the program's start-up is Qt's own on this machine.
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

namespace {

class FirstFrameLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QLabel::paintEvent(event);
        if (m_reported)
            return;
        m_reported = true;
        QTimer::singleShot(0, this, [] {
            std::fprintf(stderr, "keypip.startup: first frame at %lld ms\n", QDateTime::currentMSecsSinceEpoch());
        });
    }

private:
    bool m_reported = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::fprintf(stderr, "keypip.startup: start-up sequence begins at %lld ms\n",
                 QDateTime::currentMSecsSinceEpoch());
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(font);
    QMainWindow window;
    window.resize(960, 640);
    window.setCentralWidget(new FirstFrameLabel(QStringLiteral("一起打字，去海底冒险吧～ Keypip")));
    window.show();
    return app.exec();
}
