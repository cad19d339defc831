#pragma once

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace keypip {

class JellyButton;
class WelcomeColumn;
class WelcomePlayfulBackground;

// The first screen ("/app"): logo, speech bubble, the title and slogan over the
// welcome backdrop, and two ways in: "开始试玩" goes to the academy as a guest,
// "家长注册 / 创建档案" opens registration on top. The column fades and slides in once
// per showing; the logo floats and pulses, and the parts enter one after another,
// unless the desktop asks for no animations.
class WelcomePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFloatMs = 2600;
    static constexpr int kPulseMs = 1800;
    static constexpr int kEntranceMs = 1400;

    explicit WelcomePage(QWidget* parent = nullptr);
    ~WelcomePage() override;

    JellyButton* startButton() const { return m_start; }
    JellyButton* registerButton() const { return m_register; }
    WelcomePlayfulBackground* background() const { return m_background; }

    // Controller values 0..1 (the loops as a back-and-forth position).
    double entranceValue() const { return m_entrance; }
    double floatY() const;    // 0 … -10 logical pixels
    double logoScale() const; // 1.0 … 1.06
    bool isLooping() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class WelcomeColumn;

    void startAnimations();
    void stopLoops();
    void startLoops();
    void onEntranceFrame(double value);
    void placeButtons();
    void goAcademy();
    void openRegistration();

    WelcomePlayfulBackground* m_background = nullptr;
    WelcomeColumn* m_column = nullptr;
    JellyButton* m_start = nullptr;
    JellyButton* m_register = nullptr;
    QVariantAnimation* m_floatCtrl = nullptr;
    QVariantAnimation* m_pulseCtrl = nullptr;
    QVariantAnimation* m_entranceCtrl = nullptr;
    double m_entrance = 0;
    double m_float = 0; // back-and-forth position 0..1
    double m_pulse = 0;
    bool m_shownOnce = false;
};

} // namespace keypip
