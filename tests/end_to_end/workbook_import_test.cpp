// "Bestand > Jaarstukken importeren vanuit Excel" with a workbook large enough that its reading shows progress on
// the import dialog's own bar: a click on "Bladeren..." while the workbook is read starts nothing (it once opened
// a second file dialog inside the reading that took no input, and the program hung), the reading completes and the
// program goes on taking the user's input.

#include "program_start.h"

#include "common/file_dialog_typing.h"

#include "foundation/ui/qt_user_interaction.h"
#include "platform/xls/xls_workbook.h"
#include "screens/annual_accounts_rows.h"
#include "screens/ui/annual_accounts_workbook_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>
#include <string>
#include <utility>

namespace halvorin::testing {
namespace {

class WerkmapImport : public TProgrammaStart<> {};

// The test's user answers the messages; the progress shows on the screen, as the program shows it.
class TGebruikerMetVoortgang final : public TDoorgeefInteractie {
public:
    explicit TGebruikerMetVoortgang(UserInteraction& gebruiker)
        : TDoorgeefInteractie(gebruiker), vorige_(InstallUserInteraction(this))
    {
    }
    ~TGebruikerMetVoortgang() override { InstallUserInteraction(vorige_); }

    void InitVoortgang(const std::string& t, int m, bool s) override { scherm_.InitVoortgang(t, m, s); }
    void ZetVoortgang(int p) override { scherm_.ZetVoortgang(p); }
    void ZetStopActie(std::function<void()> a) override { scherm_.ZetStopActie(std::move(a)); }
    void EindeVoortgang() override { scherm_.EindeVoortgang(); }
    // The list of results shows in its window, built as the program builds it.
    void ToonResultaten(const std::vector<std::string>& regels, const std::string& kop,
                        const std::optional<std::string>& kop1, const std::optional<std::string>& kop2) override
    {
        scherm_.ToonResultaten(regels, kop, kop1, kop2);
    }

private:
    QtUserInteraction scherm_;
    UserInteraction* vorige_;
};

// The user's hand while the program works: it looks at every turn of the event loop (a timer of its own object, which no
// action holds back) and acts once, as soon as `klaar` holds.
class THand final : public QObject {
public:
    THand(std::function<bool()> klaar, std::function<void()> daad) : klaar_(std::move(klaar)), daad_(std::move(daad))
    {
        timer_ = startTimer(0);
    }

protected:
    void timerEvent(QTimerEvent* gebeurtenis) override
    {
        if (gebeurtenis->timerId() != timer_ || !klaar_())
            return;
        killTimer(timer_);
        timer_ = 0;
        if (auto daad = std::move(daad_))
            daad();
    }

private:
    std::function<bool()> klaar_;
    std::function<void()> daad_;
    int timer_ = 0;
};

// Counts the file dialogs that show; one beyond the first is closed at once, so that a test of the fault does not
// hang on it.
class TBestandsDialogTeller final : public QObject {
public:
    TBestandsDialogTeller() { qApp->installEventFilter(this); }
    ~TBestandsDialogTeller() override { qApp->removeEventFilter(this); }
    int Aantal() const { return static_cast<int>(gezien_.size()); }

protected:
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override
    {
        if (gebeurtenis->type() == QEvent::Show)
            if (auto* dialoog = qobject_cast<QFileDialog*>(object); dialoog && gezien_.insert(dialoog).second &&
                                                                    gezien_.size() > 1)
                QTimer::singleShot(0, dialoog, &QDialog::reject);
        return false;
    }

private:
    std::set<const QObject*> gezien_;
};

// A workbook of `bladen` sheets of `regels` lines each, every line the row's code: together more lines than the
// import reads without showing its progress, spread over the sheets so that the reading takes many steps.
void SchrijfGroteWerkmap(const std::string& bestand, int bladen, int regels, const std::string& code)
{
    xls::TXlsWerkmap werkmap;
    for (int b = 0; b < bladen; ++b) {
        xls::TXlsBlad blad;
        blad.Naam = "Blad" + std::to_string(b + 1);
        blad.Rijen.push_back({xls::TXlsCel::Tekst("code"), xls::TXlsCel::Tekst("comm_dj")});
        for (int r = 0; r < regels; ++r)
            blad.Rijen.push_back({xls::TXlsCel::Tekst(code), xls::TXlsCel::Getal(r)});
        werkmap.Bladen.push_back(std::move(blad));
    }
    std::string fout;
    ASSERT_TRUE(xls::SchrijfWerkmap(bestand, werkmap, fout)) << fout;
}

TEST_F(WerkmapImport, AClickOnBladerenDuringTheReadingOpensNoSecondFileDialog)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    const TJaarstukRij* rij = ZoekJaarstukRij(36);
    ASSERT_NE(rij, nullptr);
    ASSERT_NE(std::string("xxx"), rij->Code);
    const std::string bestand = (Thuis() / "groot.xls").string();
    constexpr int kBladen = 40;
    SchrijfGroteWerkmap(bestand, kBladen, 1500, rij->Code);
    if (HasFatalFailure())
        return;

    TGebruikerMetVoortgang gebruiker(gebruiker_);
    TBestandsDialogTeller teller;
    bool tijdensLezen = false;
    int stappenNaKlik = -1;
    std::unique_ptr<THand> hand;
    int tabbladen = 0;
    QString gelezen;
    ASSERT_TRUE(Voer("kqExcelImport",
                     {Bij<TExccelImpDlg>([&](TExccelImpDlg& d) {
                          // Once the reading shows its progress on the dialog's bar, the user clicks
                          // "Bladeren..." again.
                          QPointer<QProgressBar> balk = d.pbVoortgang;
                          QPointer<QPushButton> bladeren = d.bbOpenen;
                          hand = std::make_unique<THand>([balk] { return balk && balk->isVisible(); },
                                                         [&, balk, bladeren] {
                                                             QTest::mouseClick(bladeren, Qt::LeftButton);
                                                             tijdensLezen = balk && balk->isVisible();
                                                             stappenNaKlik = balk ? balk->value() : -1;
                                                             // The dialog as the user sees it meanwhile.
                                                             if (balk)
                                                                 balk->window()->grab().save(
                                                                     QDir(QCoreApplication::applicationDirPath())
                                                                         .filePath(QStringLiteral(
                                                                             "workbook_import_reading.png")));
                                                         });
                          Klik(d.bbOpenen);
                      }),
                      Bij<QFileDialog>([&](QFileDialog& f) {
                          TypInBestandsDialoog(f, QString::fromStdString(bestand));
                      }),
                      Bij<TExccelImpDlg>([&](TExccelImpDlg& d) {
                          tabbladen = d.pcWerkbladen->count();
                          gelezen = d.lbBestand->text();
                          Klik(d.bbCancel);
                      })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    // The click came while the workbook was read, before its last step.
    EXPECT_TRUE(tijdensLezen);
    EXPECT_GE(stappenNaKlik, 0);
    EXPECT_LT(stappenNaKlik, 100);
    EXPECT_EQ(1, teller.Aantal());
    // The reading completed: every sheet is there.
    EXPECT_EQ(QString::fromStdString(bestand), gelezen);
    EXPECT_EQ(kBladen, tabbladen);
    // The program goes on as before: the dialog opens again and closes with a click.
    ASSERT_TRUE(Voer("kqExcelImport", {Bij<TExccelImpDlg>([](TExccelImpDlg& d) { Klik(d.bbCancel); })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_EQ(1, teller.Aantal());
}

// Input that the user gives while the program turns no event loop: the window system hands it over at the next
// turn, as the user's (spontaneous). A posted input event would not do: Qt delivers a posted event as one the
// program sends itself, which the program lets through. So the input waits as a queued call of the test, which
// no action holds back, and is given at that turn as the window system gives it.
void InvoerInDeWachtrij(std::function<void()> invoer)
{
    QMetaObject::invokeMethod(qApp, std::move(invoer), Qt::QueuedConnection);
}

// Sees the first page come to the sheets' tab widget.
class TBijEerstePagina final : public QObject {
public:
    explicit TBijEerstePagina(std::function<void()> daad) : daad_(std::move(daad)) {}

protected:
    bool eventFilter(QObject* /*object*/, QEvent* gebeurtenis) override
    {
        if (gebeurtenis->type() == QEvent::ChildAdded)
            if (auto daad = std::move(daad_))
                daad();
        return false;
    }

private:
    std::function<void()> daad_;
};

// The reading's last steps (the sheets' pages, the check) show on the bar as the rest of the reading: a click on
// "Annuleren" or the Escape key given while the pages are built is refused, as during the reading, and does not
// close the dialog once the reading is over (it once dropped the workbook just read).
TEST_F(WerkmapImport, InputWhileTheSheetsPagesAreBuiltIsRefusedAndTheWorkbookStays)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    const TJaarstukRij* rij = ZoekJaarstukRij(36);
    ASSERT_NE(rij, nullptr);
    const std::string bestand = (Thuis() / "groot.xls").string();
    constexpr int kBladen = 40;
    SchrijfGroteWerkmap(bestand, kBladen, 1500, rij->Code);
    if (HasFatalFailure())
        return;

    TGebruikerMetVoortgang gebruiker(gebruiker_);
    const std::vector<std::pair<const char*, std::function<void(TExccelImpDlg&)>>> invoeren = {
        {"a click on Annuleren",
         [](TExccelImpDlg& d) {
             QPointer<QPushButton> annuleren = d.bbCancel;
             InvoerInDeWachtrij([annuleren] {
                 if (annuleren)
                     QTest::mouseClick(annuleren, Qt::LeftButton);
             });
         }},
        {"the Escape key",
         [](TExccelImpDlg& d) {
             QPointer<QWidget> dialoog = &d;
             InvoerInDeWachtrij([dialoog] {
                 QWidget* focus = QApplication::focusWidget();
                 if (dialoog)
                     QTest::keyClick(focus && focus->window() == dialoog ? focus : dialoog.data(), Qt::Key_Escape);
             });
         }},
    };
    for (const auto& [naam, invoer] : invoeren) {
        SCOPED_TRACE(naam);
        std::unique_ptr<TBijEerstePagina> bijPagina;
        bool balkBijPagina = false;
        int stapBijPagina = -1;
        int tabbladen = 0;
        QString gelezen;
        bool okNaLezen = false;
        EXPECT_TRUE(Voer("kqExcelImport",
                         {Bij<TExccelImpDlg>([&](TExccelImpDlg& d) {
                              QPointer<QProgressBar> balk = d.pbVoortgang;
                              auto* stapel = d.pcWerkbladen->findChild<QStackedWidget*>();
                              ASSERT_NE(stapel, nullptr);
                              bijPagina = std::make_unique<TBijEerstePagina>([&, balk, dialoog = &d] {
                                  balkBijPagina = balk && balk->isVisible();
                                  stapBijPagina = balk ? balk->value() : -1;
                                  invoer(*dialoog);
                              });
                              stapel->installEventFilter(bijPagina.get());
                              Klik(d.bbOpenen);
                          }),
                          Bij<QFileDialog>([&](QFileDialog& f) {
                              TypInBestandsDialoog(f, QString::fromStdString(bestand));
                          }),
                          Bij<TExccelImpDlg>([&](TExccelImpDlg& d) {
                              tabbladen = d.pcWerkbladen->count();
                              gelezen = d.lbBestand->text();
                              okNaLezen = d.BBok->isEnabled();
                              Klik(d.bbCancel);
                          })}))
            << ::testing::PrintToString(gebruiker_.meldingen);
        // The pages were built while the bar showed the reading's last steps.
        EXPECT_TRUE(balkBijPagina);
        EXPECT_GE(stapBijPagina, 90);
        EXPECT_LT(stapBijPagina, 100);
        // The dialog stayed open with the workbook read, and OK as the check says.
        EXPECT_EQ(QString::fromStdString(bestand), gelezen);
        EXPECT_EQ(kBladen, tabbladen);
        EXPECT_TRUE(okNaLezen);
    }
}

// "Waarschuwingen..." on a workbook of many rows of an unknown code: a line for each row. The list is built in
// steps that show on the dialog's bar, with Stop beside it; a click on Stop ends the building without a window and
// the dialog takes the next click at once. Without Stop the window comes with every line.
TEST_F(WerkmapImport, TheWarningsOfALargeWorkbookShowTheirBuildingAndStopEndsIt)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    const TJaarstukRij* rij = ZoekJaarstukRij(36);
    ASSERT_NE(rij, nullptr);
    const std::string bestand = (Thuis() / "geen_bedragen.xls").string();
    constexpr int kBladen = 3;
    constexpr int kRegels = 12000;
    {
        // Every line a known code with an amount that is no amount: a warning for each line.
        xls::TXlsWerkmap werkmap;
        for (int b = 0; b < kBladen; ++b) {
            xls::TXlsBlad blad;
            blad.Naam = "Blad" + std::to_string(b + 1);
            blad.Rijen.push_back({xls::TXlsCel::Tekst("code"), xls::TXlsCel::Tekst("comm_dj")});
            for (int r = 0; r < kRegels; ++r)
                blad.Rijen.push_back({xls::TXlsCel::Tekst(rij->Code), xls::TXlsCel::Tekst("x")});
            werkmap.Bladen.push_back(std::move(blad));
        }
        std::string fout;
        ASSERT_TRUE(xls::SchrijfWerkmap(bestand, werkmap, fout)) << fout;
    }

    TGebruikerMetVoortgang gebruiker(gebruiker_);
    std::unique_ptr<THand> hand;
    int stapBijStop = -1;
    int stappen = 0;
    bool vensterNaStop = true;
    bool stopNaStop = true;
    int regels = 0;
    const auto resultaten = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("frmResults") && w->isVisible())
                return w;
        return static_cast<QWidget*>(nullptr);
    };
    ASSERT_TRUE(Voer("kqExcelImport",
                     {Bij<TExccelImpDlg>([](TExccelImpDlg& d) { Klik(d.bbOpenen); }),
                      Bij<QFileDialog>([&](QFileDialog& f) {
                          TypInBestandsDialoog(f, QString::fromStdString(bestand));
                      }),
                      Bij<TExccelImpDlg>([&](TExccelImpDlg& d) {
                          ASSERT_TRUE(d.bbWaarschuwing->isEnabled());
                          QPointer<QPushButton> stop = d.findChild<QPushButton*>(QStringLiteral("bbStop"));
                          ASSERT_NE(stop, nullptr);
                          QPointer<QProgressBar> balk = d.pbVoortgang;
                          // The user clicks Stop once the bar has taken its first step.
                          hand = std::make_unique<THand>([stop, balk] {
                                                             return stop && stop->isVisible() && balk &&
                                                                    balk->value() >= 1;
                                                         },
                                                         [&, stop, balk] {
                                                             stapBijStop = balk ? balk->value() : -1;
                                                             stappen = balk ? balk->maximum() : 0;
                                                             balk->window()->grab().save(
                                                                 QDir(QCoreApplication::applicationDirPath())
                                                                     .filePath(QStringLiteral(
                                                                         "workbook_warnings_building.png")));
                                                             QTest::mouseClick(stop, Qt::LeftButton);
                                                         });
                          Klik(d.bbWaarschuwing);
                          vensterNaStop = resultaten() != nullptr;
                          stopNaStop = stop && stop->isVisible();
                          // Again, to its end: the window comes with every line and is closed with Ok.
                          hand.reset();
                          Klik(d.bbWaarschuwing);
                          Klik(d.bbCancel);
                      }),
                      Bij<QDialog>([&](QDialog& venster) {
                          EXPECT_EQ(QStringLiteral("frmResults"), venster.objectName());
                          if (auto* memo = venster.findChild<QPlainTextEdit*>())
                              regels = memo->document()->blockCount();
                          for (QPushButton* k : venster.findChildren<QPushButton*>())
                              if (k->text() == QStringLiteral("Ok"))
                                  Klik(k);
                      })}))
        << ::testing::PrintToString(gebruiker_.meldingen);
    EXPECT_GE(stappen, 3);
    EXPECT_GE(stapBijStop, 1);
    EXPECT_LT(stapBijStop, stappen);
    EXPECT_FALSE(vensterNaStop);
    EXPECT_FALSE(stopNaStop);
    EXPECT_GE(regels, kBladen * kRegels);
}

} // namespace
} // namespace halvorin::testing

