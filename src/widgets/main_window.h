#pragma once

#include "core/main_controls.h"
#include "core/main_window_logic.h"
#include "core/regional_settings.h"
#include "message_boxes.h"

#include <QIcon>
#include <QMainWindow>
#include <QPoint>

#include <array>
#include <functional>

class LedDisplay;
class Platform;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;
class QToolButton;
class TFAbout;
class TFSetContaAtras;

// The main window: the LED read-out, the mode labels, the logo and emblem, the
// two image buttons, the three timers, the command table and both menus. It owns
// no timekeeping of its own: every command and tick goes through the dispatch
// point to MainWindowLogic, which writes back through the controls below. What
// it needs of the window system beyond Qt it asks of the platform.
class TFMain : public QMainWindow, private vorquel::MainControls {
    Q_OBJECT
public:
    // Makes the window's menu bar, the first of its parts, before any picture is
    // read: start-up makes it while Qt finds no plugins (Program).
    using MenuBarMaker = std::function<QMenuBar*(QMainWindow* window)>;

    // Without a maker the window makes its menu bar itself.
    TFMain(const vorquel::Clock& clock, const vorquel::RegionalSettings& regional, Platform& platform,
           const MenuBarMaker& makeMenuBar = {}, QWidget* parent = nullptr);
    ~TFMain() override;

    // The two dialogs, each handed out by a function that makes it on its first
    // call; they live as long as the main window does.
    void SetDialogs(std::function<TFSetContaAtras&()> setContaAtras, std::function<TFAbout&()> about);

    const vorquel::MainWindowLogic& logic() const { return logic_; }

    // Puts back a run kept from before, ahead of the window's first showing
    // (MainWindowLogic::ComeBack).
    void ComeBack(const vorquel::Comeback& plan);

    // Runs `command` on the window's logic through the dispatch point, as the
    // window's own keys and menus run theirs: for commands from outside.
    void RunCommand(const std::function<void(vorquel::MainWindowLogic&)>& command);

    // Controls, named as the window's designer named them.
    QWidget* Surface = nullptr;  // the client area below the menu bar
    QLabel* ImaxeLogo = nullptr;
    QLabel* LModo = nullptr;
    LedDisplay* LCrono = nullptr;
    QLabel* ImaxeLetras = nullptr;
    QLabel* LModoMini = nullptr;
    QToolButton* BStartStop = nullptr;
    QToolButton* BReset = nullptr;
    QTimer* TimerUp = nullptr;
    QTimer* TimerDown = nullptr;
    QTimer* TimerClock = nullptr;
    QTimer* TimerEnd = nullptr;  // the countdown's single shot aimed at its end

    QAction* ActionCronometro = nullptr;
    QAction* ActionContaAtras = nullptr;
    QAction* ActionReloxo = nullptr;
    QAction* ActionStartStop = nullptr;
    QAction* ActionReset = nullptr;
    QAction* ActionModoCompacto = nullptr;
    QAction* ActionModoCompleto = nullptr;
    QAction* ActionSair = nullptr;
    QAction* ActionSempreVisible = nullptr;
    QAction* ActionAbout = nullptr;

    QMenu* Menu1 = nullptr;       // the menu bar's only menu, "Menú"
    QMenu* PopupMenu1 = nullptr;  // the context menu, same entries

signals:
    // A command has changed what the timer is, or a countdown's end has been
    // announced (see MainWindowLogic::SetStateChangedListener); never per tick.
    void StateChanged();

public:
    // The tick handlers, public so that tests can drive them without waiting.
    void TimerUpTimer();
    void TimerDownTimer();
    void TimerClockTimer();
    void TimerEndTimer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateControls();
    void CreateActions();
    void CreateMenus();
    void OfferSempreVisible();
    void Run(void (vorquel::MainWindowLogic::*handler)());
    void ActionSairExecute();
    void ActionAboutExecute();
    void FormMouseDown(QMouseEvent* event);
    void ApplySize();
    int MenuBarHeight() const;
    void SetWindowFlag(Qt::WindowType flag, bool on);

    // MainControls
    void SetReadoutText(const std::string& text) override;
    std::string ReadoutText() const override;
    void SetModeCaption(const std::string& caption) override;
    void SetMiniModeCaption(const std::string& caption) override;
    void SetStartStopEnabled(bool enabled) override;
    void SetStartStopImageIndex(int index) override;
    void SetStartStopCaption(const std::string& caption) override;
    std::string StartStopCaption() const override;
    void SetResetEnabled(bool enabled) override;
    void SetResetCaption(const std::string& caption) override;
    void SetStartStopLeft(int left) override;
    void SetResetLeft(int left) override;
    void SetTimerEnabled(vorquel::TimerId timer, bool enabled) override;
    void ArmEndTimer(std::int64_t ms) override;
    void DisarmEndTimer() override;
    void SetWindowWidth(int width) override;
    void SetWindowHeight(int height) override;
    void SetFramed(bool framed) override;
    void SetMenuBarAttached(bool attached) override;
    void SetBackgroundWhite() override;
    void SetStayOnTop(bool onTop) override;
    void SetSempreVisibleChecked(bool checked) override;
    void SetReadoutLeft(int left) override;
    void SetReadoutGeometry(const vorquel::LedGeometry& geometry) override;
    void SetLogoVisible(bool visible) override;
    void SetEmblemVisible(bool visible) override;
    void SetMiniModeVisible(bool visible) override;
    vorquel::ModalResult ShowCountdownDialog() override;
    vorquel::CountdownFields CountdownFieldTexts() const override;
    void ShowMessage(const std::string& text) override;
    void RequestAttention(const std::string& text) override;
    void SetCountdownProgress(const vorquel::CountdownProgress& progress) override;

    vorquel::RegionalSettings regional_;
    Platform& platform_;
    vorquel::MainWindowLogic logic_;
    std::function<TFSetContaAtras&()> setContaAtras_;
    std::function<TFAbout&()> about_;
    ReadyMessageBox endBox_{this, platform_};
    // The three glyphs, drawn once: a button draws its icon through Qt's pixmap
    // cache, where an icon made anew at every mode change would leave one more
    // entry each time, until the cache is full.
    const std::array<QIcon, 3> glyphs_;

    int width_;              // the client width; the handlers' outer widths are taken as it
    int clientHeight_;       // below the menu bar
    bool dragging_ = false;  // following the pointer where the window system cannot move us
    QPoint dragOffset_;
};
