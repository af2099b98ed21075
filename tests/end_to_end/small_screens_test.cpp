// Smaller things a user meets in the running program (in-process, offscreen, installed as the entry routine
// installs it), with real keys and clicks: the office editor's OK key and its telephone number, the page tree
// across tab switches, the type-ahead of "Kies onderneming", the pictures of the warnings list and the holder's
// name in "Vrijgeven aangiften".

#include "program_start.h"

#include "admin/ui/company_chooser_dialog.h"
#include "admin/ui/db_list.h"
#include "admin/ui/office_dialogs.h"
#include "admin/ui/release_dialog.h"
#include "filing/ui/send_settings_dialog.h"
#include "filing/ui/warnings_dialogs.h"
#include "forms/check_list.h"
#include "shell/ui/page_tree.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <functional>
#include <string>

namespace halvorin::testing {
namespace {

class KleineSchermen : public TProgrammaStart<> {
protected:
    KleineSchermen() : TProgrammaStart({.actief = true}) {}

    std::string Meldingen() const { return ::testing::PrintToString(gebruiker_.meldingen); }
};

// Waits until the window has the keyboard, as the user waits before typing.
void WachtTotActief(QWidget& venster)
{
    if (!venster.isActiveWindow())
        venster.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&venster));
    QApplication::processEvents();
}

// Whether a pixel of the picture is of the kind.
bool HeeftPixel(const QPixmap& beeld, const std::function<bool(const QColor&)>& soort)
{
    const QImage b = beeld.toImage();
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const QColor c = b.pixelColor(x, y);
            if (c.alpha() > 128 && soort(c))
                return true;
        }
    return false;
}

bool Rood(const QColor& c)
{
    return c.red() > 170 && c.green() < 90 && c.blue() < 90;
}

bool Blauw(const QColor& c)
{
    return c.blue() > 150 && c.red() < 90;
}

// "Kantoren beheren" > "Wijzig gegevens": letters typed into Telefoonnummer are refused, the digits and the marks
// of a telephone number are taken; Alt+O there is the OK button, which stores the number.
TEST_F(KleineSchermen, TheOfficeEditorTakesOnlyATelephoneNumberAndAltOIsItsOkButton)
{
    Start();
    QString getypt;
    bool geslotenMetOk = false;
    ASSERT_TRUE(Voer("axKantorenBeheren",
                     {Bij<TdlgWijzigKantoor>([](TdlgWijzigKantoor& d) { Klik(d.bbWijzig); }),
                      Bij<TdlgKantoorDB>([&](TdlgKantoorDB& d) {
                          WachtTotActief(d);
                          QTest::mouseClick(d.kgTelefoon, Qt::LeftButton);
                          QTest::keyClick(d.kgTelefoon, Qt::Key_A, Qt::ControlModifier);
                          QTest::keyClicks(d.kgTelefoon, QStringLiteral("+31 (0)20-12ab34 56x"));
                          getypt = d.kgTelefoon->text();
                          // The button answers its key as a click it shows first.
                          QTest::keyClick(d.kgTelefoon, Qt::Key_O, Qt::AltModifier);
                          geslotenMetOk = QTest::qWaitFor([&d] { return !d.isVisible(); }, 5000) &&
                                          d.result() == QDialog::Accepted;
                          if (d.isVisible())
                              d.reject();
                      }),
                      TDaad{[] { return Venster<TdlgWijzigKantoor>() != nullptr && !Venster<TdlgKantoorDB>(); },
                            [] { Klik(Venster<TdlgWijzigKantoor>()->bbSluiten); }}}))
        << Meldingen();
    EXPECT_EQ(QStringLiteral("+31 (0)20-1234 56"), getypt);
    EXPECT_TRUE(geslotenMetOk) << "Alt+O typed into the field instead of pressing Ok";
    EXPECT_EQ(1, Int("SELECT COUNT(*) FROM HlvKantoren WHERE Telefoon = '+31 (0)20-1234 56'")) << Meldingen();
}

// A branch the user opened in the page tree is still open when he comes back to its tab.
TEST_F(KleineSchermen, ThePageTreeKeepsWhatTheUserOpenedAcrossTabSwitches)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    auto* boom = hoofd_->findChild<TfrmHlvTreeView*>();
    ASSERT_NE(boom, nullptr);
    QTreeWidget* t = boom->cxTreeList1;
    // The tabs (the topics), switched with their keys as the user does.
    const Qt::Key tabs[] = {Qt::Key_F10, Qt::Key_F2, Qt::Key_F4, Qt::Key_F6, Qt::Key_F7};
    const auto naarTab = [&](Qt::Key toets) {
        EXPECT_TRUE(ToetsInHoofd(toets, Qt::ControlModifier, {})) << Meldingen();
        QApplication::processEvents();
    };
    // The first tab with a collapsed branch: the user opens that branch with a click on its mark.
    QTreeWidgetItem* tak = nullptr;
    Qt::Key tab = tabs[0];
    for (Qt::Key toets : tabs) {
        naarTab(toets);
        for (QTreeWidgetItemIterator it(t); *it && !tak; ++it)
            if ((*it)->childCount() > 0 && !(*it)->isExpanded() && (!(*it)->parent() || (*it)->parent()->isExpanded()))
                tak = *it;
        if (tak) {
            tab = toets;
            break;
        }
    }
    ASSERT_NE(tak, nullptr);
    const QString naam = tak->text(TfrmHlvTreeView::kolCaption);
    int diepte = 0;
    for (QTreeWidgetItem* o = tak->parent(); o; o = o->parent())
        ++diepte;
    t->scrollToItem(tak);
    const QRect rij = t->visualItemRect(tak);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                      QPoint(t->indentation() * diepte + t->indentation() / 2, rij.center().y()));
    QApplication::processEvents();
    ASSERT_TRUE(tak->isExpanded());

    naarTab(tab == tabs[0] ? tabs[1] : tabs[0]);
    naarTab(tab);
    const QList<QTreeWidgetItem*> terug = t->findItems(naam, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(1, terug.size());
    EXPECT_TRUE(terug.front()->isExpanded()) << naam.toStdString();
    Schermafdruk(hoofd_.get(), "page_tree_after_tab_switch.png");
}

// "Kies onderneming" of the new-return wizard: a letter typed in the list goes to the first company whose name
// begins with it.
TEST_F(KleineSchermen, ChoosingACompanyTakesTypeAhead)
{
    Start();
    NieuweAangifte(QStringLiteral("Aap B.V."), QStringLiteral("812345678"), QStringLiteral("Aap 2021"));
    if (HasFatalFailure())
        return;
    NieuweAangifte(QStringLiteral("Noot B.V."), QStringLiteral("850123458"), QStringLiteral("Noot 2021"));
    if (HasFatalFailure())
        return;
    std::string eerst, gekozen, opNaamPagina;
    ASSERT_TRUE(Voer("axNieuw", {Bij<TdlgNieuwDb>([](TdlgNieuwDb& w) {
                                     Klik(w.rbBestaand);
                                     Klik(w.bbVolgende);
                                 }),
                                 Bij<TdlgKiesBedrijfs>([&](TdlgKiesBedrijfs& d) {
                                     WachtTotActief(d);
                                     THlvDbLijst* lijst = d.DBgridKlanten;
                                     const auto naam = [lijst] {
                                         const ado::Value* v = lijst->Veld(lijst->HuidigeRij(), "Bedrijfsnaam");
                                         return v ? v->AsText() : std::string();
                                     };
                                     eerst = naam();
                                     QTest::keyClick(lijst, Qt::Key_A);
                                     gekozen = naam();
                                     Klik(d.bbOk);
                                 }),
                                 OpNaamPagina([&](TdlgNieuwDb& w) {
                                     opNaamPagina = w.LNaamBedrijfs->text().toStdString();
                                     Klik(w.bbCancel);
                                 })}))
        << Meldingen();
    EXPECT_EQ("Noot B.V.", eerst);
    EXPECT_EQ("Aap B.V.", gekozen);
    EXPECT_EQ("Aap B.V.", opNaamPagina);
}

// "Verzendbestand maken" of a new return: the warnings list offers "Doorgaan", and each line's picture is the one
// its hint names: an information line ("Huidige taak is ...") shows the blue information mark, never red.
TEST_F(KleineSchermen, TheWarningsListMarksInformationLinesAsInformation)
{
    Start();
    NieuweAangifte();
    if (HasFatalFailure())
        return;
    int informatie = 0, rodeInformatie = 0, blauweInformatie = 0, fouten = 0, rodeFouten = 0;
    bool doorgaan = false;
    std::string teksten;
    ASSERT_TRUE(Voer("kqVerzendBestandNormaal",
                     {Bij<TkxDlgBapiTeken>([](TkxDlgBapiTeken& d) { Klik(d.bbDoorgaan); }),
                      Bij<TBapiMagDlg>([&](TBapiMagDlg& d) {
                          doorgaan = d.bbKeepSending->isVisible();
                          const THlvCheckList* lijst = d.HlvCheckList1;
                          for (int i = 0; i < lijst->Count(); ++i) {
                              const TCheckItem& item = lijst->Item(i);
                              const QString hint = item.Beeld->toolTip();
                              teksten += item.Tekst + " [" + hint.toStdString() + "]\n";
                              const QPixmap beeld = item.Beeld->pixmap();
                              if (hint == QStringLiteral("Ter informatie")) {
                                  ++informatie;
                                  rodeInformatie += HeeftPixel(beeld, Rood) ? 1 : 0;
                                  blauweInformatie += HeeftPixel(beeld, Blauw) ? 1 : 0;
                              } else if (hint == QStringLiteral("Fout")) {
                                  ++fouten;
                                  rodeFouten += HeeftPixel(beeld, Rood) ? 1 : 0;
                              }
                          }
                          Schermafdruk(&d, "warnings_list_information_lines.png");
                          Klik(d.bClose);
                      })}))
        << Meldingen();
    EXPECT_TRUE(doorgaan);
    EXPECT_NE(std::string::npos, teksten.find("Huidige taak is ")) << teksten;
    EXPECT_GT(informatie, 0) << teksten;
    EXPECT_EQ(0, rodeInformatie) << teksten;
    EXPECT_EQ(informatie, blauweInformatie) << teksten;
    EXPECT_EQ(fouten, rodeFouten) << teksten;
}

// "Vrijgeven aangiften": the "Gebruiker" column of a return held by a colleague with a long login name is as wide
// as the name, which it cut before, and the window widens with it.
TEST_F(KleineSchermen, TheReleaseListShowsALongHoldersNameWhole)
{
    Start();
    NieuweAangifte();
    const std::int64_t id = hoofd_->DocumentID();
    SluitHoofd();
    Start(false);
    const std::string naam = "wilhelmina.van.oosterhout-bakkenes";
    Sql("INSERT INTO HlvGebruikers (ID, Gebruikersnaam) VALUES (900, '" + naam + "')");
    Sql("UPDATE HlvDocumenten SET LockGebruikerID = 900 WHERE ID = " + std::to_string(id));
    std::string getoond;
    int breedte = 0;
    int nodig = 0;
    ASSERT_TRUE(Voer("kqdbVrijgevenAangiften", {Bij<TdlgBBvrijgeven>([&](TdlgBBvrijgeven& d) {
                         ASSERT_EQ(1, d.RijAantal());
                         THlvDbGrid& grid = *d.DBgridKlanten;
                         const int kolom = grid.KolomIndex("Gebruikersnaam");
                         ASSERT_GE(kolom, 0);
                         getoond = grid.CelTekst(0, kolom);
                         breedte = grid.KolomBreedte(kolom);
                         nodig = QFontMetrics(grid.font()).horizontalAdvance(QString::fromStdString(naam));
                         // The window takes the widened columns, as far as the screen allows.
                         int kolommen = 0;
                         for (int k = 0; k < grid.KolomAantal(); ++k)
                             kolommen += grid.KolomBreedte(k);
                         EXPECT_GE(d.width(), std::min(kolommen, d.screen()->availableGeometry().width()));
                         Klik(d.bbTerug);
                     })}))
        << Meldingen();
    EXPECT_EQ(naam, getoond);
    EXPECT_GE(breedte, nodig);
}

} // namespace
} // namespace halvorin::testing
