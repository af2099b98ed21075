#include "foundation/ui/qt_user_interaction.h"

#include "foundation/error_routine.h"
#include "foundation/screen_routines.h"
#include "foundation/service_slots.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/plain_printing.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/ui/window_placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QTranslator>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace halvorin {

namespace {

HLV_INGANG(std::function<void(int)>, MeldingHelp);

constexpr int kMaxVoortgang = 65534;
// From this many lines a results list is put into its window in steps of kResultatenStap lines, with progress.
constexpr std::size_t kResultatenInStappenVanaf = 20000;
constexpr std::size_t kResultatenStap = 10000;

QString AlsSchermTekst(const std::string& tekst)
{
    // Line breaks are carriage return plus line feed in the system's texts; some texts have them the other way
    // round (line feed plus carriage return), which is one break too; a lone carriage return or line feed also
    // breaks a line.
    std::string regels;
    regels.reserve(tekst.size());
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        if (tekst[i] == '\r' || tekst[i] == '\n') {
            regels += '\n';
            const char ander = tekst[i] == '\r' ? '\n' : '\r';
            if (i + 1 < tekst.size() && tekst[i + 1] == ander)
                ++i;
        } else {
            regels += tekst[i];
        }
    }
    return NaarQString(regels);
}

// A break point that takes no room: the message label wraps only where a line may break, and a long path or
// name without one would run past the box's edge.
constexpr char16_t kBreekPunt = 0x200B;
// A stretch of a message longer than this without a place to break gets break points.
constexpr qsizetype kLangsteStuk = 30;

bool IsScheidingsteken(QChar c)
{
    return QStringView(u"/\\_.,;:=+&|-").contains(c);
}

// The shown text of a message: each stretch between the places where a line may break that is longer than
// kLangsteStuk characters gets a break point after each separator in it (a path's backslash, an underscore, a
// dot ...) and, where it has none, after every kLangsteStuk characters. A path with slashes breaks after them
// already; words of ordinary length are left whole.
QString MetBreekpunten(const QString& tekst)
{
    QString uit;
    uit.reserve(tekst.size() + tekst.size() / 8);
    QTextBoundaryFinder grenzen(QTextBoundaryFinder::Line, tekst);
    qsizetype begin = 0;
    for (qsizetype eind = grenzen.toNextBoundary(); eind != -1; eind = grenzen.toNextBoundary()) {
        const bool lang = eind - begin > kLangsteStuk;
        qsizetype sinds = 0;
        for (qsizetype i = begin; i < eind; ++i) {
            const QChar c = tekst.at(i);
            uit += c;
            ++sinds;
            if (!lang || i + 1 == eind || c.isHighSurrogate() || tekst.at(i + 1).isSpace())
                continue;
            if (IsScheidingsteken(c) || sinds >= kLangsteStuk) {
                uit += QChar(kBreekPunt);
                sinds = 0;
            }
        }
        begin = eind;
    }
    return uit;
}

QString ZonderBreekpunten(QString tekst)
{
    return tekst.remove(QChar(kBreekPunt));
}

// A copy of the message's text as written: without the break points, and with line feeds between its lines
// where a selection of the label gives paragraph or line separators (U+2029, U+2028), which a mail or a plain
// text editor would show as one long line.
QString AlsGeschreven(const QString& tekst)
{
    QString uit = ZonderBreekpunten(tekst);
    uit.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    uit.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    return uit;
}

// The widest a message box makes itself on a screen of this width (the rule of Qt's own message box): the whole
// screen up to 1024 pixels, above it the screen less 480 pixels and at most 1000; here 40 pixels less than the
// screen at most, so that the box's frame stays on it as well.
int BerichtBreedteGrens(int scherm)
{
    const int qtGrens = scherm <= 1024 ? scherm : std::min(scherm - 480, 1000);
    return std::max(1, std::min(qtGrens, scherm - 40));
}

// What the box takes beside its label: the margins, the icon and the spacing, as its layout lays them out.
int BerichtRandBreedte(QMessageBox& venster, QLabel& label)
{
    venster.layout()->activate();
    return std::max(0, venster.width() - label.width());
}

// The house message box: Ctrl+C copies the selected part of the message, or the whole message when nothing is
// selected, whether the buttons or the label (after a click in it) have the focus. What is copied is the message
// as written, by every road out of the label: Ctrl+C and the label's context menu copy here; a selection with the
// mouse (the window system's selection) goes through the clipboard, where the box takes its break points out
// again (ZonderBreekpuntenOpKlembord); a selection is never dragged out, as a drag would carry them.
class TBerichtVenster final : public QMessageBox {
public:
    // The label's context menu: copy (the selection, or the whole message) and select all.
    void ToonMenu(QLabel* label, const QPoint& plek)
    {
        auto* menu = new QMenu(label);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(QStringLiteral("Ko&pi\u00EBren"), this, [this] { Kopieer(); });
        menu->addAction(QStringLiteral("&Alles selecteren"), label,
                        [label] { label->setSelection(0, static_cast<int>(label->text().size())); });
        menu->popup(label->mapToGlobal(plek));
    }

    bool eventFilter(QObject* object, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy)) {
            Kopieer();
            return true;
        }
        // A press in the selected text would start a drag of it: the press starts a new selection instead.
        if (e->type() == QEvent::MouseButtonPress) {
            auto* label = qobject_cast<QLabel*>(object);
            const auto* muis = static_cast<QMouseEvent*>(e);
            if (label && label->hasSelectedText() && muis->button() == Qt::LeftButton
                && !(muis->modifiers() & Qt::ShiftModifier))
                label->setSelection(0, 0);
        }
        return QMessageBox::eventFilter(object, e);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->matches(QKeySequence::Copy)) {
            Kopieer();
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }

private:
    void Kopieer()
    {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const QString deel = label ? label->selectedText() : QString();
        QGuiApplication::clipboard()->setText(AlsGeschreven(deel.isEmpty() ? text() : deel));
    }
};

// While the box is up: a text of its label that reaches the clipboard or the selection with break points or
// paragraph separators (by the label's context menu or a mouse selection) is put there again as written. The
// system's texts never hold a zero-width space, so one in a copy of the label's text is always the box's own.
void ZonderBreekpuntenOpKlembord(QMessageBox& venster, const QLabel& label)
{
    QClipboard* klembord = QGuiApplication::clipboard();
    QObject::connect(klembord, &QClipboard::changed, &venster, [klembord, &label](QClipboard::Mode modus) {
        const QString tekst = klembord->text(modus);
        const auto gewoon = [](const QString& t) {
            return AlsGeschreven(t).replace(QChar(0x00A0), QLatin1Char(' '));
        };
        const bool metScheiding = tekst.contains(QChar(QChar::ParagraphSeparator))
                                  || tekst.contains(QChar(QChar::LineSeparator));
        if ((tekst.contains(QChar(kBreekPunt)) || metScheiding) && gewoon(label.text()).contains(gewoon(tekst)))
            klembord->setText(AlsGeschreven(tekst), modus);
    });
}

void CentreerOpScherm(QWidget& venster, bool pasGrootteAan = true)
{
    if (pasGrootteAan)
        venster.adjustSize();
    PlaatsOpScherm(venster, true);
}

QWidget* HoofdVenster()
{
    if (ApplicatieHoofdForm)
        return ApplicatieHoofdForm;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QMainWindow"))
            return w;
    return nullptr;
}

void VerwerkBerichten(std::initializer_list<const QObject*> eigen = {})
{
    // The repaint of an action's progress starts no other work (a timer's save or look, a posted message):
    // that waits until the action has ended. Of the user's input only what is for the progress's own windows
    // (its Stop button) comes through: a click elsewhere would start work inside the action.
    LaatSchermBij(eigen);
}

} // namespace

QString BerichtKop(TMsgDlgType soort)
{
    switch (soort) {
    case mtWarning: return QStringLiteral("Waarschuwing");
    case mtError: return QStringLiteral("Fout");
    case mtInformation: return QStringLiteral("Informatie");
    case mtConfirmation: return QStringLiteral("Bevestigen");
    case mtCustom: break;
    }
    return QApplication::applicationName();
}

QString KnopTekst(TMsgDlgBtn knop)
{
    switch (knop) {
    case mbYes: return QStringLiteral("&Ja");
    case mbNo: return QStringLiteral("&Nee");
    case mbOK: return QStringLiteral("OK");
    case mbCancel: return QStringLiteral("Annuleren");
    case mbAbort: return QStringLiteral("&Afbreken");
    case mbRetry: return QStringLiteral("&Opnieuw");
    case mbIgnore: return QStringLiteral("&Negeren");
    case mbAll: return QStringLiteral("A&lle");
    case mbNoToAll: return QStringLiteral("N&ee op alles");
    case mbYesToAll: return QStringLiteral("Ja op a&lles");
    case mbHelp: return QStringLiteral("&Help");
    }
    return {};
}

std::unique_ptr<QMessageBox> MaakBerichtVenster(const std::string& melding, TMsgDlgType soort,
                                                TMsgDlgButtons knoppen)
{
    auto venster = std::make_unique<TBerichtVenster>();
    venster->setWindowTitle(BerichtKop(soort));
    venster->setTextFormat(Qt::PlainText);
    venster->setText(MetBreekpunten(AlsSchermTekst(melding)));
    // The text can be selected with the mouse; Ctrl+C copies the selection, or the whole message.
    venster->setTextInteractionFlags(Qt::TextSelectableByMouse);
    switch (soort) {
    case mtWarning: venster->setIcon(QMessageBox::Warning); break;
    case mtError: venster->setIcon(QMessageBox::Critical); break;
    case mtInformation: venster->setIcon(QMessageBox::Information); break;
    case mtConfirmation: venster->setIcon(QMessageBox::Question); break;
    case mtCustom: venster->setIcon(QMessageBox::NoIcon); break;
    }

    QPushButton* standaard = nullptr;
    QPushButton* annuleer = nullptr;
    QPushButton* nee = nullptr;
    QPushButton* ok = nullptr;
    for (int i = 0; i < kAantalMsgDlgKnoppen; ++i) {
        if (!(knoppen & (1u << i)))
            continue;
        const auto knop = static_cast<TMsgDlgBtn>(i);
        // ActionRole keeps the buttons in the order of the set on every platform style.
        QPushButton* b = venster->addButton(KnopTekst(knop),
                                            knop == mbHelp ? QMessageBox::HelpRole : QMessageBox::ActionRole);
        b->setProperty("modalResult", static_cast<int>(ModalResultVanKnop(knop)));
        if (!standaard && knop != mbHelp)
            standaard = b;
        if (knop == mbCancel)
            annuleer = b;
        if (knop == mbNo)
            nee = b;
        if (knop == mbOK)
            ok = b;
    }
    if (standaard)
        venster->setDefaultButton(standaard);
    if (QPushButton* escape = annuleer ? annuleer : nee ? nee : ok)
        venster->setEscapeButton(escape);
    // Each line of the message stands on one line where the box can be wide enough for it: the box's own
    // wrapping width would break a long line before its last words, which then stand alone on lines of their
    // own. A line wider than the box can be wraps inside it.
    if (auto* label = venster->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const QFontMetrics maat(label->font());
        int breedste = 0;
        for (const QString& regel : label->text().split(QLatin1Char('\n')))
            breedste = std::max(breedste, maat.horizontalAdvance(regel));
        const QScreen* scherm = venster->screen();
        const int ruimte = BerichtBreedteGrens(scherm ? scherm->availableGeometry().width() : 800)
                           - BerichtRandBreedte(*venster, *label);
        label->setMinimumWidth(std::max(1, std::min(breedste + 2, ruimte)));
        label->installEventFilter(venster.get());
        label->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(label, &QWidget::customContextMenuRequested, venster.get(),
                         [box = venster.get(), label](const QPoint& plek) { box->ToonMenu(label, plek); });
        ZonderBreekpuntenOpKlembord(*venster, *label);
    }
    return venster;
}

struct QtUserInteraction::Voortgang {
    QPointer<QFrame> venster;
    QLabel* label = nullptr;
    QProgressBar* balk = nullptr;
    QPushButton* stop = nullptr;
};

QtUserInteraction::QtUserInteraction() : voortgang_(std::make_unique<Voortgang>()) {}

QtUserInteraction::~QtUserInteraction()
{
    delete bezigMet_.data();
    delete voortgang_->venster.data();
}

int QtUserInteraction::ToonMelding(const std::string& melding, TMsgDlgType soort, TMsgDlgButtons knoppen,
                                   int helpContext)
{
    std::unique_ptr<QMessageBox> venster = MaakBerichtVenster(melding, soort, knoppen);
    CentreerOpScherm(*venster);
    // Help answers the question and leaves the message for its own answer: the box is shown again after it.
    bool hulp = false;
    for (QAbstractButton* knop : venster->buttons())
        if (venster->buttonRole(knop) == QMessageBox::HelpRole)
            QObject::connect(knop, &QAbstractButton::clicked, [&hulp] { hulp = true; });
    do {
        hulp = false;
        venster->exec();
        if (hulp) {
            if (MeldingHelp())
                MeldingHelp()(helpContext);
            else
                ToonMelding("Geen help beschikbaar", mtInformation, mbOKAlleen, 0);
        }
    } while (hulp);
    QAbstractButton* gedrukt = venster->clickedButton();
    if (!gedrukt)
        return mrCancel;
    return gedrukt->property("modalResult").toInt();
}

void QtUserInteraction::ToonBezigMet(const std::string& tekst)
{
    VerwerkBerichten();
    if (!bezigMet_) {
        auto* venster = new QFrame(HoofdVenster(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        venster->setFrameShape(QFrame::Panel);
        venster->setFrameShadow(QFrame::Raised);
        auto* indeling = new QVBoxLayout(venster);
        bezigMetLabel_ = new QLabel(venster);
        bezigMetLabel_->setObjectName(QStringLiteral("LMelding"));
        indeling->addWidget(bezigMetLabel_);
        bezigMet_ = venster;
    }
    bezigMetLabel_->setText(AlsSchermTekst(tekst));
    bezigMet_->adjustSize();
    VerwerkBerichten();
    if (!bezigMet_->isVisible() && !QApplication::activeModalWidget()) {
        CentreerOpScherm(*bezigMet_);
        bezigMet_->show();
    }
    VerwerkBerichten();
}

void QtUserInteraction::VerbergBezigMet()
{
    if (!bezigMet_)
        return;
    bezigMet_->close();
    VerwerkBerichten();
    delete bezigMet_.data();
    bezigMet_ = nullptr;
    bezigMetLabel_ = nullptr;
}

namespace {

// The caller's own bar, label and extra control; while a bar is registered, progress shows there.
QPointer<QProgressBar> gKoppelBalk;
QPointer<QLabel> gKoppelLabel;
QPointer<QWidget> gKoppelControl;
// The printing of the results window when replaced.
ResultatenPrinter gResultatenPrinter;

// A bar set up for a maximum: at least 1 and at most 65534, from 0, at 0, drawn opaque and visible.
void ZetBalkOp(QProgressBar& balk, int maximum)
{
    const int max = std::clamp(maximum, 1, kMaxVoortgang);
    balk.setRange(std::min(0, max - 1), max);
    balk.setValue(0);
    balk.setAttribute(Qt::WA_OpaquePaintEvent);
    balk.setVisible(true);
}


// A progress's turn of the event loop: of the user's input only a click or key for its Stop button comes
// through, the progress window's or the caller's own control. The rest of the caller's window (the dialog that
// shows its own bar) waits like every other window: a button there would start a second piece of work inside
// the first (a file dialog opened in the middle of reading a workbook, whose own reading would free what the
// first one still holds).
void VerwerkVoortgangBerichten(const QObject* voortgangVenster)
{
    VerwerkBerichten({voortgangVenster, gKoppelControl.data()});
}

} // namespace

void KoppelVoortgangBalk(QProgressBar* balk, QLabel* label, QWidget* control)
{
    gKoppelBalk = balk;
    gKoppelLabel = label;
    gKoppelControl = control;
}

void OntkoppelVoortgangBalk()
{
    gKoppelBalk = nullptr;
    gKoppelLabel = nullptr;
    gKoppelControl = nullptr;
}

void QtUserInteraction::InitVoortgang(const std::string& tekst, int maximum, bool toonStop)
{
    VerbergBezigMet();
    VerwerkVoortgangBerichten(voortgang_->venster.data());
    Voortgang& v = *voortgang_;
    if (gKoppelBalk) {
        bewaardMaximum_ = gKoppelBalk->maximum();
        bewaardePositie_ = gKoppelBalk->value();
        bewaardeTekst_.clear();
        bewaardStop_ = false;
        if (v.venster && v.venster->isVisible())
            v.venster->hide();
        ZetBalkOp(*gKoppelBalk, maximum);
        if (gKoppelLabel) {
            bewaardeTekst_ = VanQString(gKoppelLabel->text());
            gKoppelLabel->setVisible(true);
            gKoppelLabel->setText(AlsSchermTekst(tekst));
        }
        if (gKoppelControl) {
            bewaardStop_ = gKoppelControl->isVisible();
            gKoppelControl->setVisible(toonStop);
        }
        VerwerkVoortgangBerichten(voortgang_->venster.data());
        return;
    }
    if (QApplication::activeModalWidget()) {
        DebugMelding("InitVoortgang: Modallevel > 0, Progressbar not assigned");
        return;
    }
    if (!v.venster) {
        v.venster = new QFrame(HoofdVenster(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        v.venster->setObjectName(QStringLiteral("frmShowVoortGang"));
        v.venster->setFrameShape(QFrame::Panel);
        v.venster->setFrameShadow(QFrame::Raised);
        v.venster->setAttribute(Qt::WA_StaticContents);
        v.venster->resize(412, 55);
        v.label = new QLabel(v.venster);
        v.label->setObjectName(QStringLiteral("LMelding"));
        v.label->setGeometry(8, 6, 300, 16);
        v.stop = new QPushButton(QStringLiteral("Stop"), v.venster);
        v.stop->setObjectName(QStringLiteral("bbStop"));
        v.stop->hide();
        QObject::connect(v.stop, &QPushButton::clicked, [this] {
            if (stopActie_)
                stopActie_();
        });
        v.balk = new QProgressBar(v.venster);
        v.balk->setObjectName(QStringLiteral("ProgressBar1"));
        v.balk->setTextVisible(false);
        v.balk->setGeometry(8, 28, 396 - 8, 18);
        PlaatsVoortgang(v);
    }
    bewaardMaximum_ = v.balk->maximum();
    bewaardePositie_ = v.balk->value();
    bewaardeTekst_ = VanQString(v.label->text());
    bewaardStop_ = !v.stop->isHidden();

    ZetBalkOp(*v.balk, maximum);
    // The window widens by as much as the label grew (or narrows as it shrank), never below 224 pixels.
    const int oud = v.label->width();
    v.label->setText(AlsSchermTekst(tekst));
    const int nieuw = std::max(300, v.label->sizeHint().width());
    v.label->resize(nieuw, v.label->height());
    v.venster->resize(std::max(224, v.venster->width() + nieuw - oud), v.venster->height());
    v.stop->setVisible(toonStop);
    PlaatsVoortgang(v);
    CentreerOpScherm(*v.venster, false);
    v.venster->show();
    VerwerkVoortgangBerichten(voortgang_->venster.data());
}

void QtUserInteraction::PlaatsVoortgang(Voortgang& v)
{
    // The bar spans the window; the Stop button keeps to the top right corner.
    const int breedte = v.venster->width();
    v.stop->setGeometry(breedte - 8 - 75, 2, 75, 24);
    v.balk->resize(breedte - 16, v.balk->height());
}

void QtUserInteraction::ZetVoortgang(int positie)
{
    try {
        Voortgang& v = *voortgang_;
        if (!v.venster && (!gKoppelBalk || gKoppelBalk->isHidden())) {
            // A nested display took the window away: the outer one comes back as it was when the inner began.
            const std::string tekst = bewaardeTekst_;
            const int maximum = bewaardMaximum_;
            const bool stop = bewaardStop_;
            positie = bewaardePositie_;
            InitVoortgang(tekst, maximum, stop);
        }
        QProgressBar* balk = gKoppelBalk ? gKoppelBalk.data() : v.venster ? v.balk : nullptr;
        if (balk) {
            const int nieuw = positie == 0 ? balk->value() + 1 : positie;
            balk->setValue(std::clamp(nieuw, balk->minimum(), balk->maximum()));
        }
        VerwerkVoortgangBerichten(voortgang_->venster.data());
    } catch (const std::exception& fout) {
        ErrorMessage(std::string("ZetVoortgang: ") + fout.what(), mtError, mbOKAlleen, 0, false);
        EindeVoortgang();
    }
}

void QtUserInteraction::ZetStopActie(std::function<void()> actie)
{
    if (voortgang_->venster)
        stopActie_ = std::move(actie);
}

void QtUserInteraction::EindeVoortgang()
{
    try {
        Voortgang& v = *voortgang_;
        if (v.venster) {
            v.venster->hide();
            VerwerkVoortgangBerichten(voortgang_->venster.data());
            delete v.venster.data();
            v.venster = nullptr;
            v.label = nullptr;
            v.balk = nullptr;
            v.stop = nullptr;
            stopActie_ = nullptr;
        }
        for (QWidget* w : {static_cast<QWidget*>(gKoppelBalk.data()), static_cast<QWidget*>(gKoppelLabel.data()),
                           gKoppelControl.data()})
            if (w)
                w->hide();
    } catch (const std::exception& fout) {
        ErrorMessage(std::string("EindeVoortgang: ") + fout.what(), mtError, mbOKAlleen, 0, false);
    }
}

int QtUserInteraction::MaakKeuze(const std::optional<std::string>& melding, const std::string& kop,
                                 const std::vector<std::string>& keuzes, bool verplicht, int standaardIndex,
                                 std::string& gekozen)
{
    QDialog venster(HoofdVenster(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    venster.setObjectName(QStringLiteral("frmMaakKeuze"));
    venster.setWindowTitle(QStringLiteral("Maak keuze"));
    // The main window's font, so that the dialog scales with the user's font size.
    if (QWidget* hoofd = HoofdVenster())
        venster.setFont(hoofd->font());
    const int gat = std::max(6, QFontInfo(venster.font()).pixelSize());
    auto* indeling = new QVBoxLayout(&venster);
    indeling->setSpacing(gat);
    indeling->setSizeConstraint(QLayout::SetFixedSize);
    if (melding) {
        // Trimmed, non-empty lines, only the characters from space to tilde.
        QStringList regels;
        std::string regel;
        auto sluitRegel = [&] {
            const QString r = NaarQString(regel).trimmed();
            if (!r.isEmpty())
                regels << r;
            regel.clear();
        };
        for (char c : *melding) {
            if (c == '\r')
                sluitRegel();
            else if (c >= ' ' && c <= '~')
                regel += c;
        }
        sluitRegel();
        auto* label = new QLabel(regels.join(QLatin1Char('\n')), &venster);
        label->setObjectName(QStringLiteral("HlvEtiket1"));
        indeling->addWidget(label);
    }
    auto* groep = new QGroupBox(NaarQString(kop), &venster);
    groep->setObjectName(QStringLiteral("RadioGroup1"));
    auto* groepIndeling = new QVBoxLayout(groep);
    auto* knoppen = new QButtonGroup(&venster);
    for (std::size_t i = 0; i < keuzes.size(); ++i) {
        auto* knop = new QRadioButton(keuzes[i].empty() ? QStringLiteral("(niet gekozen)") : NaarQString(keuzes[i]),
                                      groep);
        groepIndeling->addWidget(knop);
        knoppen->addButton(knop, static_cast<int>(i));
    }
    // Wide enough for the caption too.
    groep->setMinimumWidth(QFontMetrics(groep->font()).horizontalAdvance(groep->title()) + 3 * gat);
    indeling->addWidget(groep);
    auto* onder = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Ok"), &venster);
    ok->setObjectName(QStringLiteral("bbOk"));
    ok->setEnabled(false);
    auto* annuleren = new QPushButton(QStringLiteral("Annuleren"), &venster);
    annuleren->setObjectName(QStringLiteral("bbAnnuleren"));
    annuleren->setVisible(!verplicht);
    onder->addStretch();
    onder->addWidget(ok);
    onder->addWidget(annuleren);
    onder->addStretch();
    indeling->addLayout(onder);
    // At least three times the OK button's left offset plus both buttons.
    const int links = indeling->contentsMargins().left();
    venster.setMinimumWidth(3 * links + ok->sizeHint().width() + annuleren->sizeHint().width());
    QObject::connect(ok, &QPushButton::clicked, &venster, &QDialog::accept);
    QObject::connect(annuleren, &QPushButton::clicked, &venster, &QDialog::reject);
    QObject::connect(knoppen, &QButtonGroup::idClicked, ok, [ok] { ok->setEnabled(true); });

    int voorkeuze = standaardIndex;
    if (verplicht && voorkeuze < 0)
        voorkeuze = 0;
    // A preselected item can be confirmed as it stands: OK waits for a click only while nothing is selected.
    if (QAbstractButton* b = knoppen->button(voorkeuze)) {
        b->setChecked(true);
        ok->setEnabled(true);
    }

    const bool geaccepteerd = venster.exec() == QDialog::Accepted;
    const int index = knoppen->checkedId();
    if ((verplicht || geaccepteerd) && index >= 0) {
        gekozen = keuzes[static_cast<std::size_t>(index)];
        return index;
    }
    return -1;
}

bool QtUserInteraction::VulResultaten(QPlainTextEdit& memo, const std::vector<std::string>& regels,
                                      const std::string& kop)
{
    const auto stuk = [&regels](std::size_t van, std::size_t tot) {
        QString tekst;
        for (std::size_t i = van; i < tot; ++i) {
            if (i > 0)
                tekst += QLatin1Char('\n');
            tekst += NaarQString(regels[i]);
        }
        return tekst;
    };
    // A list of many lines (the warnings of a large import) goes into its window in steps that show their
    // progress, with Stop, where progress can show: the user sees the work go on and may end it, and then no
    // window shows. Each step's turn of the screen goes through the progress's gate.
    const bool inStappen = regels.size() >= kResultatenInStappenVanaf &&
                           (gKoppelBalk || !QApplication::activeModalWidget());
    if (!inStappen) {
        memo.setPlainText(stuk(0, regels.size()));
        return true;
    }
    const std::size_t stappen = (regels.size() + kResultatenStap - 1) / kResultatenStap;
    bool gestopt = false;
    InitVoortgang(kop, static_cast<int>(stappen), true);
    ZetStopActie([&gestopt] { gestopt = true; });
    QMetaObject::Connection eigenStop;
    if (auto* knop = qobject_cast<QAbstractButton*>(gKoppelControl.data()))
        eigenStop = QObject::connect(knop, &QAbstractButton::clicked, [&gestopt] { gestopt = true; });
    struct Einde {
        QtUserInteraction& scherm;
        QMetaObject::Connection& eigenStop;
        ~Einde()
        {
            QObject::disconnect(eigenStop);
            scherm.ZetStopActie(nullptr);
            scherm.EindeVoortgang();
        }
    } einde{*this, eigenStop};
    QTextCursor cursor(memo.document());
    for (std::size_t stap = 0; stap < stappen && !gestopt; ++stap) {
        const std::size_t van = stap * kResultatenStap;
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(stuk(van, std::min(van + kResultatenStap, regels.size())));
        ZetVoortgang(static_cast<int>(stap + 1));
    }
    return !gestopt;
}

void QtUserInteraction::ToonResultaten(const std::vector<std::string>& regels, const std::string& kop,
                                       const std::optional<std::string>& kop1,
                                       const std::optional<std::string>& kop2)
{
    std::vector<std::string> getoond;
    if (kop1)
        getoond.push_back(*kop1);
    if (kop2)
        getoond.push_back(*kop2);
    for (const std::string& regel : regels) {
        // Characters below the space are left out, except the carriage return, which splits the line.
        std::string deel;
        for (char c : regel) {
            if (c == '\r') {
                getoond.push_back(deel);
                deel.clear();
            } else if (static_cast<unsigned char>(c) >= ' ') {
                deel += c;
            }
        }
        getoond.push_back(deel);
    }

    QWidget* huidig = HuidigForm ? HuidigForm.data() : nullptr;
    QDialog venster(huidig ? huidig : HoofdVenster());
    venster.setObjectName(QStringLiteral("frmResults"));
    venster.setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                           | Qt::WindowCloseButtonHint);
    venster.setWindowTitle(NaarQString(kop));
    venster.setMinimumSize(400, 200);
    auto* indeling = new QVBoxLayout(&venster);
    indeling->setContentsMargins(0, 0, 0, 0);
    indeling->setSpacing(0);
    auto* memo = new QPlainTextEdit(&venster);
    memo->setObjectName(QStringLiteral("mResults"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The lines are often lists whose columns are made of blanks (headings above values): in a font of one
    // width per character they stand under each other. The size stays that of the program's own font.
    QFont vast = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!QFontInfo(vast).fixedPitch()) {
        vast.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
        vast.setStyleHint(QFont::TypeWriter);
    }
    if (memo->font().pointSizeF() > 0)
        vast.setPointSizeF(memo->font().pointSizeF());
    else
        vast.setPixelSize(memo->font().pixelSize());
    memo->setFont(vast);
    QPalette kleuren = memo->palette();
    kleuren.setColor(QPalette::Base, QColor(0xFF, 0xFB, 0xF0)); // cream
    kleuren.setColor(QPalette::Text, Qt::black);
    memo->setPalette(kleuren);
    if (!VulResultaten(*memo, getoond, kop))
        return;
    indeling->addWidget(memo);

    constexpr int kOnderHoogte = 37;
    auto* paneel = new QWidget(&venster);
    paneel->setObjectName(QStringLiteral("pOnder"));
    paneel->setFixedHeight(kOnderHoogte);
    auto* onder = new QHBoxLayout(paneel);
    onder->setContentsMargins(6, 4, 6, 4);
    auto* ok = new QPushButton(QStringLiteral("Ok"), paneel);
    auto* afdrukken = new QPushButton(QStringLiteral("Afdrukken"), paneel);
    auto* kopieren = new QPushButton(QStringLiteral("Kopiëren naar klembord"), paneel);
    onder->addWidget(ok);
    onder->addWidget(afdrukken);
    onder->addWidget(kopieren);
    onder->addStretch();
    indeling->addWidget(paneel);
    QObject::connect(ok, &QPushButton::clicked, &venster, &QDialog::accept);
    QObject::connect(afdrukken, &QPushButton::clicked, &venster, [getoond] {
        if (gResultatenPrinter)
            gResultatenPrinter(getoond);
        else
            PrintStrings(getoond);
    });
    QObject::connect(kopieren, &QPushButton::clicked, &venster, [memo] {
        QGuiApplication::clipboard()->setText(memo->toPlainText());
        MessageDialog("De gehele tekst is gekopieerd naar het klembord. U kunt deze tekst \r\n"
                      "plakken in een e-mail of ander tekstdocument (sneltoets: Ctrl+V)",
                      mtInformation, mbOKAlleen, 0);
    });

    // The monitor nearest to the centre of the current form, else the primary one.
    QScreen* monitor = QGuiApplication::primaryScreen();
    if (huidig) {
        const QPoint midden = huidig->mapToGlobal(huidig->rect().center());
        qint64 besteAfstand = -1;
        for (QScreen* s : QGuiApplication::screens()) {
            const QRect g = s->geometry();
            const qint64 dx = std::max({0, g.left() - midden.x(), midden.x() - g.right()});
            const qint64 dy = std::max({0, g.top() - midden.y(), midden.y() - g.bottom()});
            const qint64 afstand = dx * dx + dy * dy;
            if (besteAfstand < 0 || afstand < besteAfstand) {
                besteAfstand = afstand;
                monitor = s;
            }
        }
    }
    // Its free area: the screen's panels left out.
    const QRect scherm = monitor ? monitor->availableGeometry() : QRect(0, 0, 1024, 768);

    // Wide enough for the widest line and high enough for every line, with the frame, the scroll bars and
    // the bottom panel; within the monitor less 80 pixels.
    const QFontMetrics maat(memo->font());
    const int kader = 2 * memo->frameWidth() + 2 * static_cast<int>(memo->document()->documentMargin())
                      + (venster.frameGeometry().width() - venster.width());
    const int kaderHoogte = 2 * memo->frameWidth() + 2 * static_cast<int>(memo->document()->documentMargin())
                            + (venster.frameGeometry().height() - venster.height());
    const int schuifbalk = venster.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    int breedte = MaxTekstPixels(getoond, memo->font()) + kader + schuifbalk + 3;
    int hoogte = maat.lineSpacing() * static_cast<int>(getoond.size()) + kaderHoogte + schuifbalk + kOnderHoogte
                 + 3;
    int links = (scherm.width() - breedte) / 2;
    if (breedte >= scherm.width() - 80) {
        breedte = scherm.width() - 80;
        links = 80;
        // A line wider than the monitor's room wraps at the window's edge, at a blank where it has one: it is
        // seen whole, not cut off.
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    }
    int boven = (scherm.height() - hoogte) / 2;
    if (hoogte >= scherm.height() - 80) {
        hoogte = scherm.height() - 80;
        boven = 40;
    }
    if (QScreen* s = QGuiApplication::primaryScreen())
        venster.setMaximumSize(s->virtualGeometry().size());
    venster.setGeometry(scherm.left() + links, scherm.top() + boven, breedte, hoogte);
    // With its frame (title bar and borders) the window stays wholly inside that area.
    PlaatsOpScherm(venster, false);
    venster.exec();
}

ResultatenPrinter ZetResultatenPrinter(ResultatenPrinter printer)
{
    std::swap(gResultatenPrinter, printer);
    return printer;
}

QWidget* QtUserInteraction::BezigMetVenster() const
{
    return bezigMet_.data();
}

QWidget* QtUserInteraction::VoortgangVenster() const
{
    return voortgang_->venster.data();
}

QProgressBar* QtUserInteraction::VoortgangBalk() const
{
    return voortgang_->venster ? voortgang_->balk : nullptr;
}

// System colours by their index as the platform numbers them: the ones the program uses map onto the
// application's palette; others read as the window colour.
TColor SysteemKleurUitPalet(int index)
{
    const QPalette p = QApplication::palette();
    QColor c;
    switch (index) {
    case 2: c = p.color(QPalette::Highlight); break;                           // active caption
    case 5: c = p.color(QPalette::Base); break;                                // window background
    case 6: c = p.color(QPalette::Shadow); break;                              // window frame
    case 8: c = p.color(QPalette::Text); break;                                // window text
    case 13: c = p.color(QPalette::Highlight); break;
    case 14: c = p.color(QPalette::HighlightedText); break;
    case 15: c = p.color(QPalette::Button); break;                             // button face
    case 16: c = p.color(QPalette::Dark); break;                               // button shadow
    case 17: c = p.color(QPalette::Disabled, QPalette::Text); break;           // grey text
    case 18: c = p.color(QPalette::ButtonText); break;
    case 20: c = p.color(QPalette::Light); break;                              // button highlight
    case 23: c = p.color(QPalette::ToolTipText); break;
    case 24: c = p.color(QPalette::ToolTipBase); break;
    case 26: c = p.color(QPalette::Link); break;                               // hot light
    default: c = p.color(QPalette::Window); break;
    }
    return RGBKleur(c.red(), c.green(), c.blue());
}

void ZetMeldingHelp(std::function<void(int helpContext)> help)
{
    MeldingHelp() = std::move(help);
}

void InstalleerSchermInteractie()
{
    // One for the whole program, made at the first call: it lives until the program ends, and its windows go
    // with the program, after the application is gone.
    static QtUserInteraction* scherm = [] {
        auto* nieuw = new QtUserInteraction;
        QObject::connect(qApp, &QObject::destroyed, [] { InstallUserInteraction(nullptr); });
        return nieuw;
    }();
    InstallUserInteraction(scherm);
    // What waits for the end of the database transactions is shown from the event loop.
    InstalleerNaTransactieMelder();
    InitSchermKlasse();
    ZetSysteemKleurOplosser(SysteemKleurUitPalet);
}

bool LaadQtVertalingen()
{
    // Once per program: the translator lives as long as the application.
    static QTranslator* vertaler = nullptr;
    if (vertaler)
        return true;
    auto* nieuw = new QTranslator(qApp);
    if (!nieuw->load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(nieuw)) {
        delete nieuw;
        return false;
    }
    vertaler = nieuw;
    return true;
}

} // namespace halvorin
