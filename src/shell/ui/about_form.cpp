/*
 * Shows one form in two roles: the frameless splash during the start, and a modal about box with
 * two extra links. MaakSplash remembers a visible splash in gSplash, through which
 * ToonSplashVoortgang later writes the upgrade's progress; ToonAboutBox makes its own form and
 * leaves that pointer alone. Clicks on the picture and labels arrive through eventFilter, not
 * through signals. The credits animation runs inside its click handler and pumps events itself, so
 * the form can be hidden halfway and each step has to check for that.
 */
#include "shell/ui/about_form.h"

#include "forms/main_window.h"
#include "foundation/layered_settings.h"
#include "foundation/processes.h"
#include "foundation/settings_folders.h"
#include "foundation/system_information.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/deferred_work.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "shell/database_start.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QThread>

#include <filesystem>

namespace halvorin {

namespace {

// The splash on screen while the program starts, for the progress of the start.
TfrmAbout* gSplash = nullptr;

// The picture, the labels on it, the panel and the form all take their size from these two, so a
// change here moves the whole layout.
constexpr int kBeeldBreedte = 420;
constexpr int kBeeldHoogte = 260;

// The product picture: drawn here, so that no image file has to travel with the program.
QPixmap ProductBeeld()
{
    // A new QPixmap has undefined contents; the gradient fills the whole rectangle before anything
    // else is drawn.
    QPixmap beeld(kBeeldBreedte, kBeeldHoogte);
    QPainter p(&beeld);
    QLinearGradient verloop(0, 0, 0, kBeeldHoogte);
    verloop.setColorAt(0, QColor(16, 52, 96));
    verloop.setColorAt(1, QColor(58, 120, 176));
    p.fillRect(beeld.rect(), verloop);
    p.setPen(Qt::white);
    QFont kop(QStringLiteral("Liberation Sans"), 26, QFont::Bold);
    p.setFont(kop);
    p.drawText(QRect(24, 40, kBeeldBreedte - 48, 48), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Halvorin"));
    QFont onder(QStringLiteral("Liberation Sans"), 13);
    p.setFont(onder);
    p.drawText(QRect(24, 92, kBeeldBreedte - 48, 28), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Vennootschapsbelasting 2021"));
    p.setPen(QColor(255, 255, 255, 90));
    p.drawLine(24, 128, kBeeldBreedte - 24, 128);
    return beeld;
}

QLabel* MaakLabel(QWidget* ouder, const QString& tekst, const char* naam)
{
    auto* label = new QLabel(tekst, ouder);
    label->setObjectName(QString::fromLatin1(naam));
    return label;
}

// Waits the time while the window keeps answering; false once the form is hidden.
bool Wacht(QWidget* form, int ms)
{
    QElapsedTimer klok;
    klok.start();
    // Events are handled at least once, even for a wait of 0 ms, and visibility is tested straight
    // after, since it is those events that can close the form.
    do {
        LaatSchermBij({form});
        if (!form->isVisible())
            return false;
        if (klok.elapsed() < ms)
            QThread::msleep(1);
    } while (klok.elapsed() < ms);
    return form->isVisible();
}

void OpenHelpOnderwerp(const std::string& onderwerp)
{
    const std::string bestand = GetHelpMap() + onderwerp + ".htm";
    // With the error code the test does not throw: a folder that cannot be read counts as a
    // missing page and leads to the message.
    std::error_code ec;
    // The program ships no help: without the topic's page the link says so, as every help item does.
    if (std::filesystem::is_regular_file(TekstNaarPad(bestand), ec))
        OpenOfDrukBestand(true, bestand);
    else
        MessageDialog("Geen help beschikbaar", mtInformation, mbOKAlleen, 0);
}

} // namespace

std::string AboutVersieTekst()
{
    // While the splash is up there may be no main form yet; the cast then gives null and the
    // version of the program file is used. The same happens when the ini file is there but names
    // no version.
    if (auto* hoofd = dynamic_cast<THlvHoofdForm*>(HoofdForm); hoofd && hoofd->HeeftInibestand() &&
                                                              !hoofd->Inibestand().pc_Versienummer.empty())
        return hoofd->Inibestand().pc_Versienummer;
    return GetBestandsVersie();
}

TfrmAbout::TfrmAbout(QWidget* eigenaar) : QDialog(eigenaar, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Info"));
    // Double buffering is the widgets' own way of painting here.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    Panel1->setStyleSheet(QStringLiteral("#Panel1 { background: white; }"));

    Image1 = MaakLabel(Panel1, QString(), "Image1");
    Image1->setPixmap(ProductBeeld());
    Image1->setGeometry(2, 2, kBeeldBreedte, kBeeldHoogte);
    Image1->installEventFilter(this);

    lbVersie = MaakLabel(Image1, QStringLiteral("Versie xxx"), "lbVersie");
    lbVersie->setStyleSheet(QStringLiteral("color: white;"));
    lbVersie->setGeometry(24, 140, kBeeldBreedte - 48, 20);

    lbVoortgang = MaakLabel(Image1, QString(), "lbVoortgang");
    lbVoortgang->setStyleSheet(QStringLiteral("color: white;"));
    lbVoortgang->setGeometry(24, 164, kBeeldBreedte - 48, 20);
    lbVoortgang->hide();

    lblCompany = MaakLabel(Image1, QString(), "lblCompany");
    lblCompany->setStyleSheet(QStringLiteral("color: white;"));
    lblCompany->setGeometry(24, kBeeldHoogte - 30, kBeeldBreedte - 48, 18);
    lblCompany->setCursor(Qt::PointingHandCursor);
    lblCompany->installEventFilter(this);

    Label1 = MaakLabel(Panel1, QStringLiteral("Service ..."), "Label1");
    Label1->setText(QStringLiteral("Service en ondersteuning: helpdesk"));
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->setGeometry(12, kBeeldHoogte + 8, kBeeldBreedte - 24, 18);
    Label1->installEventFilter(this);
    Label1->hide();
    Label2 = MaakLabel(Panel1, QStringLiteral("Voorwaarden ..."), "Label2");
    Label2->setText(QStringLiteral("Algemene voorwaarden"));
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->setGeometry(12, kBeeldHoogte + 28, kBeeldBreedte - 24, 18);
    Label2->installEventFilter(this);
    Label2->hide();

    lblMetDankAan = MaakLabel(Panel1, QString(), "lblMetDankAan");
    lblMetDankAan->setGeometry(12, 8, kBeeldBreedte - 24, 20);
    lblMetDankAan->hide();
    lblMedewerking = MaakLabel(Panel1, QString(), "lblMedewerking");
    lblMedewerking->hide();

    // The panel is 312 high and the form only 264, so the strip with Label1 (y 268) and Label2 (y
    // 288) lies below the form's edge until ToonAboutBox makes the form higher.
    Panel1->setGeometry(0, 0, kBeeldBreedte + 4, kBeeldHoogte + 52);
    resize(kBeeldBreedte + 4, kBeeldHoogte + 4);
}

TfrmAbout::~TfrmAbout()
{
    // gSplash does not own the form; clearing it here keeps ToonSplashVoortgang from writing to a
    // deleted splash.
    if (gSplash == this)
        gSplash = nullptr;
}

void TfrmAbout::showEvent(QShowEvent* gebeurtenis)
{
    // Runs at every show, so the texts and the picture's place are set afresh each time the form
    // appears.
    QDialog::showEvent(gebeurtenis);
    FormShow();
}

void TfrmAbout::FormShow()
{
    lblMetDankAan->setText(QStringLiteral("Met dank aan:"));
    lblCompany->setText(QStringLiteral("\u00A9 2022 Halvorin. Alle rechten voorbehouden."));
    lbVersie->setText(QStringLiteral("Database   "));
    lbVersie->setText(lbVersie->text() + QStringLiteral("Versie ") + NaarQString(AboutVersieTekst()));
    Image1->move(2, 2);
    const int breedte = Image1->width() + 4;
    if (width() != breedte)
        resize(breedte, height());
    Panel1->resize(width(), Panel1->height());
}

void TfrmAbout::keyReleaseEvent(QKeyEvent* toets)
{
    QDialog::keyReleaseEvent(toets);
    close();
}

bool TfrmAbout::eventFilter(QObject* object, QEvent* gebeurtenis)
{
    // Returning true ends the event here. That matters for lblCompany, a child of Image1: a
    // release passed on to its parent would close the form instead of leaving the credits running.
    if (IsKlikLoslaten(object, gebeurtenis)) {
        if (object == Image1) {
            close();
            return true;
        }
        if (object == lblCompany) {
            lblCompanyClick();
            return true;
        }
        if (object == Label1) {
            Label1Click();
            return true;
        }
        if (object == Label2) {
            Label2Click();
            return true;
        }
    }
    return QDialog::eventFilter(object, gebeurtenis);
}

void TfrmAbout::Label1Click()
{
    OpenHelpOnderwerp("Helpdesk");
}

void TfrmAbout::Label2Click()
{
    OpenHelpOnderwerp("Algemene_voorwaarden");
}

void TfrmAbout::lblCompanyClick()
{
    lblMetDankAan->show();
    lblMedewerking->setText(QStringLiteral("het hele team van ontwikkelaars, testers en fiscalisten"));
    lblMedewerking->adjustSize();
    lblMetDankAan->raise();
    lblMedewerking->raise();
    // Puts the picture back at y 2 on every way out, including the early returns when the form is
    // closed during the animation.
    struct BovenTerug {
        QLabel* beeld;
        ~BovenTerug() { beeld->move(beeld->x(), 2); }
    } terug{Image1};

    // The picture sinks 41 pixels, from y 2 to 43, which frees the strip of the panel where the
    // thanks (y 8) and the names (y 32) stand.
    for (int stap = 0; stap < 41; ++stap) {
        Image1->move(Image1->x(), Image1->y() + 1);
        Image1->repaint();
        if (!Wacht(this, 10))
            return;
    }
    lblMedewerking->move(width(), 32);
    lblMedewerking->show();
    QElapsedTimer klok;
    klok.start();
    qint64 vorige = 0;
    // The names enter at the right edge and run until they have wholly left on the left. With a
    // form 424 wide and a label of 300, that is 724 pixels in steps of 2: 362 moves, at least 3.6
    // seconds.
    while (lblMedewerking->x() > -lblMedewerking->width()) {
        if (!Wacht(this, 1)) {
            Image1->repaint();
            return;
        }
        // The clock sets the pace, not the number of passes; after a delay the label makes one
        // step and does not jump to catch up.
        if (klok.elapsed() - vorige >= 10) {
            vorige = klok.elapsed();
            lblMedewerking->move(lblMedewerking->x() - 2, lblMedewerking->y());
        }
    }
    Image1->repaint();
    lblMetDankAan->hide();
    lblMedewerking->hide();
    for (int stap = 0; stap < 41; ++stap) {
        Image1->move(Image1->x(), Image1->y() - 1);
        Image1->repaint();
        if (!Wacht(this, 10))
            return;
    }
}

// The form is returned even when the setting keeps it hidden, and it has no parent, so the caller
// must delete it. Only a visible splash goes into gSplash; otherwise progress calls do nothing.
TfrmAbout* MaakSplash()
{
    auto* splash = new TfrmAbout(nullptr);
    if (LeesSplashScreenInstelling() != 0) {
        splash->show();
        splash->repaint();
        gSplash = splash;
    }
    return splash;
}

namespace {

// The upgrade's busy note stands in the middle of the screen, as the splash does: a note that covers the step
// moves to just below the splash.
void NotitieOnderSplash(TfrmAbout& splash)
{
    // Both rectangles must be in screen coordinates, as the step label's own position is relative
    // to the picture.
    const QRect stap(splash.lbVoortgang->mapToGlobal(QPoint(0, 0)), splash.lbVoortgang->size());
    for (QWidget* venster : QApplication::topLevelWidgets()) {
        if (venster == &splash || !venster->isVisible() || !venster->findChild<QLabel*>(QStringLiteral("LMelding")) ||
            !venster->frameGeometry().intersects(stap))
            continue;
        // For a splash at (0, 0) of 424 by 264 and a note 200 wide, the centre is 211 and the
        // bottom 263, so the note goes to (111, 271).
        const QRect rand = splash.frameGeometry();
        venster->move(rand.center().x() - venster->width() / 2, rand.bottom() + 8);
    }
}

} // namespace

void ToonSplashVoortgang(int deel, int delen)
{
    if (!gSplash)
        return;
    gSplash->lbVoortgang->setText(QStringLiteral("Database bijwerken: stap %1 van %2").arg(deel).arg(delen));
    // The label is shown before the notes are tested against its place, and painted after a
    // covering note has moved away.
    gSplash->lbVoortgang->show();
    NotitieOnderSplash(*gSplash);
    gSplash->lbVoortgang->repaint();
    // Painted now: the upgrade runs on this thread, and a user's click waits until the start is done.
    LaatSchermBij({}, QEventLoop::ExcludeUserInputEvents);
}

void ToonAboutBox(QWidget* eigenaar)
{
    TfrmAbout about(eigenaar);
    // As the about box the form is an ordinary dialog with a frame and the caption "Info", so that it can be
    // told apart from the window behind it, moved and closed; only the splash goes without a frame.
    about.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    about.Label1->show();
    about.Label2->show();
    // 264 + 48 = 312, exactly the panel's height, which brings both links into view; FormShow
    // later corrects only the width, so this height stays.
    about.resize(about.width(), about.height() + 48);
    about.setModal(true);
    about.exec();
}

} // namespace halvorin
