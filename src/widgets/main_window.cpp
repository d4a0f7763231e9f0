#include "main_window.h"

#include "about.h"
#include "appearance.h"
#include "core/errors.h"
#include "core/texts.h"
#include "dispatch.h"
#include "image_button.h"
#include "led_display.h"
#include "message_boxes.h"
#include "palette.h"
#include "platform/platform.h"
#include "set_conta_atras.h"
#include "spin_field.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <limits>

using vorquel::MainWindowLogic;
namespace texts = vorquel::texts;

namespace {

// The window as designed: a client area of 842 x 143 below the menu bar inside an
// outer height of 189. Qt sets client sizes, so the outer heights the handlers ask
// for are turned back into client heights with the designed difference.
constexpr int kDesignedClientWidth = 842;
constexpr int kDesignedClientHeight = 143;
constexpr int kDesignedOuterHeight = 189;

QString Qs(const std::string& text) { return QString::fromStdString(text); }

void MakeWhite(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(kGround));
    palette.setColor(QPalette::Button, QColor(kGround));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QToolButton* MakeImageButton(QWidget* parent, int left, const QString& caption, const QIcon& glyph) {
    auto* button = new ImageButton(parent);
    button->setGeometry(left, 112, 75, 25);
    button->setIcon(glyph);
    button->setText(caption);
    MakeWhite(button);
    return button;
}

}  // namespace

TFMain::TFMain(const vorquel::Clock& clock, const vorquel::RegionalSettings& regional, Platform& platform,
               const MenuBarMaker& makeMenuBar, QWidget* parent)
    : QMainWindow(parent),
      regional_(regional),
      platform_(platform),
      logic_(*this, clock, regional.timeSeparator),
      glyphs_{ButtonGlyph(0), ButtonGlyph(1), ButtonGlyph(2)},
      width_(kDesignedClientWidth),
      clientHeight_(kDesignedClientHeight) {
    setWindowTitle(UiText(texts::kVorquel));
    setFont(ProgramFont(11));
    MakeWhite(this);
    setMenuBar(makeMenuBar ? makeMenuBar(this) : new QMenuBar(this));
    CreateControls();
    CreateActions();
    CreateMenus();
    ApplySize();
    Run(&MainWindowLogic::FormCreate);
    logic_.SetStateChangedListener([this] { emit StateChanged(); });
}

TFMain::~TFMain() = default;

void TFMain::SetDialogs(std::function<TFSetContaAtras&()> setContaAtras, std::function<TFAbout&()> about) {
    setContaAtras_ = std::move(setContaAtras);
    about_ = std::move(about);
}

void TFMain::CreateControls() {
    Surface = new QWidget(this);
    MakeWhite(Surface);
    setCentralWidget(Surface);

    // Created bottom to top: logo, mode label, read-out, emblem, small label; the
    // buttons lie above them all.
    ImaxeLogo = new QLabel(Surface);
    ImaxeLogo->setPixmap(ProgramPicture(QStringLiteral(":/pictures/logo.jpg"), devicePixelRatio()));
    ImaxeLogo->setGeometry(0, 0, 230, 65);
    ImaxeLogo->setAccessibleName(UiText(texts::kVorquel));
    ImaxeLogo->installEventFilter(this);

    LModo = new QLabel(UiText(texts::kReloxo), Surface);
    QFont modeFont = ProgramFont(24);
    modeFont.setBold(true);
    modeFont.setItalic(true);
    LModo->setFont(modeFont);
    MakeWhite(LModo);
    LModo->move(49, 90);
    LModo->adjustSize();
    LModo->installEventFilter(this);

    LCrono = new LedDisplay(regional_, Surface);
    LCrono->move(239, 1);
    LCrono->setText(QStringLiteral("00:00:00:00"));
    LCrono->setAccessibleDescription(LModo->text());  // a screen reader hears which mode it shows

    ImaxeLetras = new QLabel(Surface);
    ImaxeLetras->setPixmap(ProgramPicture(QStringLiteral(":/pictures/emblem.jpg"), devicePixelRatio()));
    ImaxeLetras->setGeometry(0, 0, 47, 30);
    ImaxeLetras->setAccessibleName(UiText(texts::kVorquel));
    ImaxeLetras->hide();

    LModoMini = new QLabel(Surface);
    QFont miniFont = ProgramFont(5);
    miniFont.setItalic(true);
    LModoMini->setFont(miniFont);
    QPalette miniPalette = LModoMini->palette();
    miniPalette.setColor(QPalette::WindowText, QColor(kLedBlue));
    LModoMini->setPalette(miniPalette);
    LModoMini->move(17, 19);
    // Sized when it shows: measuring its caption loads its face, which only the
    // compact strip uses.
    LModoMini->hide();

    BStartStop = MakeImageButton(Surface, 507, UiText(texts::kIniciar), glyphs_[0]);
    BReset = MakeImageButton(Surface, 595, UiText(texts::kReiniciar), glyphs_[2]);

    const auto makeTimer = [this](int interval, void (TFMain::*tick)()) {
        auto* timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(interval);
        connect(timer, &QTimer::timeout, this, tick);
        return timer;
    };
    TimerUp = makeTimer(55, &TFMain::TimerUpTimer);
    TimerDown = makeTimer(55, &TFMain::TimerDownTimer);
    TimerClock = makeTimer(1000, &TFMain::TimerClockTimer);
    TimerEnd = makeTimer(0, &TFMain::TimerEndTimer);
    TimerEnd->setSingleShot(true);
}

void TFMain::CreateActions() {
    const auto make = [this](const char* caption, QKeySequence key, auto handler) {
        auto* action = new QAction(UiText(caption), this);
        action->setShortcut(key);
        action->setIconVisibleInMenu(false);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);  // keys reach the command whether or not a menu shows it
        return action;
    };
    const auto run = [this](void (MainWindowLogic::*handler)()) { return [this, handler] { Run(handler); }; };

    ActionCronometro = make(texts::kCronometro, Qt::Key_F1, run(&MainWindowLogic::ActionCronometroExecute));
    ActionContaAtras = make(texts::kContaAtras, Qt::Key_F2, run(&MainWindowLogic::ActionContaAtrasExecute));
    ActionReloxo = make(texts::kReloxo, Qt::Key_F3, run(&MainWindowLogic::ActionReloxoExecute));
    ActionStartStop = make(texts::kIniciar, Qt::Key_F5, run(&MainWindowLogic::ActionStartStopExecute));
    ActionReset = make(texts::kReiniciar, Qt::Key_F6, run(&MainWindowLogic::ActionResetExecute));
    ActionModoCompacto = make(texts::kModoCompacto, {}, run(&MainWindowLogic::ActionModoCompactoExecute));
    ActionModoCompleto = make(texts::kModoCompleto, {}, run(&MainWindowLogic::ActionModoCompletoExecute));
    ActionSair = make(texts::kSair, Qt::Key_F10, [this] { ActionSairExecute(); });
    ActionSempreVisible = make(texts::kSempreVisible, {}, run(&MainWindowLogic::ActionSempreVisibleExecute));
    ActionAbout = make(texts::kAcercaDe, {}, [this] { ActionAboutExecute(); });

    ActionStartStop->setIcon(glyphs_[0]);
    ActionReset->setIcon(glyphs_[2]);

    // A click on an enabled button runs its command; the button's own caption,
    // glyph and enabled state are the handlers' to set, so the action is not its
    // default action (that would copy the action's text back over them).
    connect(BStartStop, &QToolButton::clicked, ActionStartStop, &QAction::trigger);
    connect(BReset, &QToolButton::clicked, ActionReset, &QAction::trigger);
}

void TFMain::CreateMenus() {
    const auto fill = [this](QMenu* menu) {
        menu->addActions({ActionCronometro, ActionContaAtras, ActionReloxo});
        menu->addSeparator();
        menu->addActions({ActionModoCompacto, ActionModoCompleto});
        menu->addSeparator();
        menu->addActions({ActionSempreVisible, ActionAbout});
        menu->addSeparator();
        menu->addAction(ActionSair);
        connect(menu, &QMenu::aboutToShow, this, &TFMain::OfferSempreVisible);
    };
    Menu1 = menuBar()->addMenu(UiText(texts::kMenu));
    fill(Menu1);
    PopupMenu1 = new QMenu(this);
    fill(PopupMenu1);
}

// Asked as a menu opens, not at start-up: the window manager can change under a
// running program. The entry stays usable while it carries its mark, so that the
// window can always be taken off the top.
void TFMain::OfferSempreVisible() {
    ActionSempreVisible->setEnabled(ActionSempreVisible->isChecked() || platform_.CanKeepWindowsAbove());
}

void TFMain::Run(void (MainWindowLogic::*handler)()) {
    Dispatch(this, [this, handler] { (logic_.*handler)(); });
}

void TFMain::ComeBack(const vorquel::Comeback& plan) {
    Dispatch(this, [this, &plan] { logic_.ComeBack(plan); });
}

void TFMain::RunCommand(const std::function<void(MainWindowLogic&)>& command) {
    Dispatch(this, [this, &command] { command(logic_); });
}

void TFMain::TimerUpTimer() { Run(&MainWindowLogic::TimerUpTimer); }
void TFMain::TimerDownTimer() { Run(&MainWindowLogic::TimerDownTimer); }
void TFMain::TimerClockTimer() { Run(&MainWindowLogic::TimerClockTimer); }
void TFMain::TimerEndTimer() { Run(&MainWindowLogic::TimerEndTimer); }

void TFMain::ActionSairExecute() { close(); }

void TFMain::ActionAboutExecute() {
    if (about_) about_().ShowModal();
}

// The logo and the large mode label take the left button's presses themselves,
// the second press of a double click included, so they never drag the window;
// their right-click still reaches the window's context menu.
bool TFMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ImaxeLogo || watched == LModo) {
        const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
        if (press && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFMain::mousePressEvent(QMouseEvent* event) { FormMouseDown(event); }

void TFMain::FormMouseDown(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The window system's own move, as a press on a title bar would start it.
    if (windowHandle() != nullptr && windowHandle()->startSystemMove()) return;
    dragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TFMain::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && (event->buttons() & Qt::LeftButton)) move(event->globalPosition().toPoint() - dragOffset_);
}

void TFMain::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

// A menu asked for by the Menu key opens at the control with the focus; where
// that control lies outside what the window shows (the compact strip hides the
// buttons), it opens over the window's middle instead.
void TFMain::contextMenuEvent(QContextMenuEvent* event) {
    QPoint place = event->globalPos();
    const QRect shown(mapToGlobal(QPoint(0, 0)), size());
    if (event->reason() != QContextMenuEvent::Mouse && !shown.contains(place)) place = shown.center();
    PopupMenu1->exec(place);
}

// The compact strip has one size. The complete view is the least the window
// takes, so that window managers offer to maximise it: maximised, it grows and
// every control stays where it is; restored, it has the view's size again.
void TFMain::ApplySize() {
    const QSize view(width_, MenuBarHeight() + clientHeight_);
    if (windowFlags().testFlag(Qt::FramelessWindowHint)) {
        if (isMaximized()) setWindowState(windowState() & ~Qt::WindowMaximized);
        setFixedSize(view);
        return;
    }
    setMinimumSize(view);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (!isMaximized()) resize(view);
}

// The height the window's layout gives the menu bar, by the layout's own rule:
// for the window's width, which counts the room some styles leave below the bar
// (Windows' do) where the size hint does not.
int TFMain::MenuBarHeight() const {
    if (menuBar()->isHidden()) return 0;
    const int forWidth = menuBar()->heightForWidth(width_);
    return forWidth >= 0 ? forWidth : menuBar()->sizeHint().height();
}

void TFMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Restored from maximised: the view's size, even if the mode changed meanwhile.
    if (event->type() == QEvent::WindowStateChange && !isMaximized() &&
        static_cast<QWindowStateChangeEvent*>(event)->oldState().testFlag(Qt::WindowMaximized))
        QMetaObject::invokeMethod(this, &TFMain::ApplySize, Qt::QueuedConnection);
}

void TFMain::SetWindowFlag(Qt::WindowType flag, bool on) {
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(flag, on);
    if (flags == windowFlags()) return;
    // Changed on the native window in place: the window stays shown, keeps its
    // X id and its place; QWidget::setWindowFlags would hide and re-create it.
    if (QWindow* window = windowHandle()) {
        const QPoint place = pos();
        overrideWindowFlags(flags);
        window->setFlags(flags);
        if (pos() != place) move(place);
        if (flag == Qt::FramelessWindowHint) platform_.AfterFrameChange(this);
    } else {
        setWindowFlags(flags);
    }
}

// ---- The controls as the handlers see them ----

void TFMain::SetReadoutText(const std::string& text) { LCrono->setText(Qs(text)); }
std::string TFMain::ReadoutText() const { return LCrono->text().toStdString(); }

void TFMain::SetModeCaption(const std::string& caption) {
    LModo->setText(Qs(caption));
    LModo->adjustSize();
    LCrono->setAccessibleDescription(LModo->text());
}

void TFMain::SetMiniModeCaption(const std::string& caption) {
    LModoMini->setText(Qs(caption));
    if (!LModoMini->isHidden()) LModoMini->adjustSize();
}

void TFMain::SetStartStopEnabled(bool enabled) { BStartStop->setEnabled(enabled); }
void TFMain::SetStartStopImageIndex(int index) {
    BStartStop->setIcon(index >= 0 && index < static_cast<int>(glyphs_.size()) ? glyphs_[index] : QIcon());
}
void TFMain::SetStartStopCaption(const std::string& caption) { BStartStop->setText(Qs(caption)); }
std::string TFMain::StartStopCaption() const { return BStartStop->text().toStdString(); }
void TFMain::SetResetEnabled(bool enabled) { BReset->setEnabled(enabled); }
void TFMain::SetResetCaption(const std::string& caption) { BReset->setText(Qs(caption)); }
void TFMain::SetStartStopLeft(int left) { BStartStop->move(left, BStartStop->y()); }
void TFMain::SetResetLeft(int left) { BReset->move(left, BReset->y()); }

void TFMain::SetTimerEnabled(vorquel::TimerId id, bool enabled) {
    QTimer* timer = id == vorquel::TimerId::Up ? TimerUp : id == vorquel::TimerId::Down ? TimerDown : TimerClock;
    if (!enabled) {
        timer->stop();
        return;
    }
    if (timer->isActive()) return;  // QTimer::start would restart the period
    timer->start();
    // A timer the system refused still reports itself active; only its id,
    // which is 0, tells.
    if (timer->timerId() <= 0) {
        timer->stop();
        throw vorquel::EOutOfResources();
    }
}

// Qt takes whole milliseconds up to a little over 24 days; a countdown is shorter
// than 100 hours, and a shot that does not start leaves the end to the tick.
void TFMain::ArmEndTimer(std::int64_t ms) {
    TimerEnd->start(static_cast<int>(std::clamp<std::int64_t>(ms, 0, std::numeric_limits<int>::max())));
    endBox_.Prepare(UiText(texts::kContaAtrasFinalizada));
}

void TFMain::DisarmEndTimer() { TimerEnd->stop(); }

// Qt sets client widths: the window's client area takes the width the handlers ask
// for, which keeps cells 1 to 8 whole and the dots of cell 9 out of the clock view.
void TFMain::SetWindowWidth(int width) {
    width_ = width;
    ApplySize();
}

// The frame is set before the height in both views, so it tells how much of the
// outer height the title bar, frame and menu bar take.
void TFMain::SetWindowHeight(int height) {
    const bool framed = !windowFlags().testFlag(Qt::FramelessWindowHint);
    clientHeight_ = framed ? height - (kDesignedOuterHeight - kDesignedClientHeight) : height;
    ApplySize();
}

void TFMain::SetFramed(bool framed) {
    SetWindowFlag(Qt::FramelessWindowHint, !framed);
    ApplySize();
}

void TFMain::SetMenuBarAttached(bool attached) {
    menuBar()->setHidden(!attached);
    ApplySize();
}

void TFMain::SetBackgroundWhite() { MakeWhite(this); }
void TFMain::SetStayOnTop(bool onTop) { SetWindowFlag(Qt::WindowStaysOnTopHint, onTop); }
// The handler alone sets the check mark; both menu entries show it. An entry that
// can be checked shows an empty box while unchecked, so the entry is checkable
// only while it carries the mark.
void TFMain::SetSempreVisibleChecked(bool checked) {
    ActionSempreVisible->setCheckable(checked);
    ActionSempreVisible->setChecked(checked);
}
void TFMain::SetReadoutLeft(int left) { LCrono->move(left, 1); }
void TFMain::SetReadoutGeometry(const vorquel::LedGeometry& geometry) { LCrono->setGeometrySettings(geometry); }
void TFMain::SetLogoVisible(bool visible) { ImaxeLogo->setVisible(visible); }
void TFMain::SetEmblemVisible(bool visible) { ImaxeLetras->setVisible(visible); }
void TFMain::SetMiniModeVisible(bool visible) {
    if (visible) LModoMini->adjustSize();
    LModoMini->setVisible(visible);
}

vorquel::ModalResult TFMain::ShowCountdownDialog() {
    if (!setContaAtras_ || setContaAtras_().ShowModal() != 1) return vorquel::ModalResult::Cancel;
    return vorquel::ModalResult::Ok;
}

vorquel::CountdownFields TFMain::CountdownFieldTexts() const {
    if (!setContaAtras_) return {"0", "0", "0", "0"};
    const TFSetContaAtras& dialog = setContaAtras_();
    return {dialog.EHora->text().toStdString(), dialog.Emin->text().toStdString(), dialog.ESeg->text().toStdString(),
            dialog.ECent->text().toStdString()};
}

void TFMain::ShowMessage(const std::string& text) { endBox_.Show(Qs(text)); }
void TFMain::RequestAttention(const std::string& text) { platform_.RequestAttention(this, Qs(text)); }
void TFMain::SetCountdownProgress(const vorquel::CountdownProgress& progress) {
    platform_.ShowCountdownProgress(this, progress);
}
