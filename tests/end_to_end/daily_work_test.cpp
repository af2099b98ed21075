// The office's daily work in the real program (in-process, offscreen, a fresh home, installed as the entry
// routine installs it): a return marked as sent, the client named at the bottom of the window when another return
// is opened, the colour schemes readable, and the contact person of a company chosen and edited.

#include "program_start.h"

#include "admin/ui/company_dialog.h"
#include "admin/ui/person_chooser_dialog.h"
#include "admin/ui/person_record_dialog.h"
#include "admin/ui/quick_search_dialog.h"
#include "admin/ui/return_list_dialog.h"
#include "common/pixel_contrast.h"
#include "database/data_module.h"
#include "forms/column_grid.h"
#include "forms/combo_box.h"
#include "forms/house_buttons.h"
#include "forms/house_labels.h"
#include "forms/info_bar.h"
#include "forms/scheme_colours.h"
#include "forms/text_contrast.h"
#include "foundation/date_routines.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/qt_user_interaction.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/str_types.h"
#include "screens/ui/annual_accounts_form.h"
#include "shell/ui/main_form.h"
#include "workflow/ui/mark_sent_dialog.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace halvorin::testing {
namespace {

// A click that leaves the events it causes to the event loop: the act that follows waits there for the window
// the click brings back, so that the window has taken in what the closed dialog stored.
void Klik(QAbstractButton* knop)
{
    ASSERT_NE(knop, nullptr);
    QTest::mouseClick(knop, Qt::LeftButton);
}

// Picks an entry of a combo box with the mouse in its open list.
void KiesMetMuis(QComboBox* combo, const QString& tekst)
{
    const int index = combo->findText(tekst);
    ASSERT_GE(index, 0) << tekst.toStdString();
    QTest::mouseClick(combo, Qt::LeftButton);
    QApplication::processEvents();
    QAbstractItemView* lijst = combo->view();
    ASSERT_TRUE(lijst->isVisible());
    const QModelIndex item = lijst->model()->index(index, 0);
    lijst->scrollTo(item);
    // The open list takes no click that comes as fast as a double click after it opened; on a busy machine its
    // timer may still run after that time, and then the click does nothing and the user clicks again.
    for (int keer = 0; keer < 3 && lijst->isVisible(); ++keer) {
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, lijst->visualRect(item).center());
        QApplication::processEvents();
    }
    EXPECT_EQ(combo->currentText(), tekst);
}

class DagelijksWerk : public TProgrammaStart<> {
protected:
    QLabel* InfoTekst() { return hoofd_->findChild<QLabel*>(QStringLiteral("LInfoTekst")); }
};

// "Uitstel: Aangifte verzonden" on a new return: the medium and the date confirmed, the notice shows the date as a
// date, the status line is added and the return's task moves on.
TEST_F(DagelijksWerk, MarkingTheReturnSentAddsItsStatusAndMovesTheTaskOn)
{
    Start();
    NieuweAangifte(QStringLiteral("Bakkerij De Rijzende Zon B.V."), QStringLiteral("812345678"),
                   QStringLiteral("Bakkerij 2021"));
    if (HasFatalFailure())
        return;
    const std::int64_t aangifte = Int("SELECT ID FROM HlvAangifte");
    const std::int64_t taakVoor = Int("SELECT HuidigeTaakCode FROM HlvAangifte");
    const std::int64_t regelsVoor = Int("SELECT COUNT(*) FROM HlvStatusRegel WHERE AangifteID = " +
                                        std::to_string(aangifte));
    gebruiker_.meldingen.clear();
    ASSERT_TRUE(Voer("kqAfmeldenUitstel", {Bij<TdlgAfmeldenUitstel>([](TdlgAfmeldenUitstel& d) {
        KiesMetMuis(d.cmbMedium, QStringLiteral("Overschrijven op uitgereikte biljet"));
        TypInCel(d.kgVerzonden, 0, 0, QStringLiteral("01032022"));
        Schermafdruk(&d, "daily_mark_sent.png");
        Klik(d.bbOk);
    })})) << ::testing::PrintToString(gebruiker_.meldingen);
    ASSERT_FALSE(gebruiker_.meldingen.empty());
    EXPECT_EQ(gebruiker_.meldingen.back(),
              "Datum afmelden uitstel wordt 01-03-2022\n\rBerekende aanslagen worden opgenomen in de database"
              "\n\rStatus aangifte wordt Papieren biljet verzonden naar Belastingdienst");
    EXPECT_EQ(Int("SELECT COUNT(*) FROM HlvStatusRegel WHERE AangifteID = " + std::to_string(aangifte)),
              regelsVoor + 1);
    EXPECT_EQ(Int("SELECT StatusCode FROM HlvStatusRegel WHERE ID = (SELECT HuidigeStatusID FROM HlvAangifte)"),
              6400);
    EXPECT_GT(Int("SELECT HuidigeTaakCode FROM HlvAangifte"), taakVoor) << "the task moves on";
}

// The client named at the bottom of the window is the client of the return that is open, also after another
// return was opened from "Openen...".
TEST_F(DagelijksWerk, TheBottomBarNamesTheClientOfTheReturnOpened)
{
    Start();
    NieuweAangifte(QStringLiteral("Aap B.V."), QStringLiteral("812345678"), QStringLiteral("Aap 2021"));
    if (HasFatalFailure())
        return;
    ASSERT_NE(InfoTekst(), nullptr);
    EXPECT_EQ(InfoTekst()->text(), QStringLiteral("Cli\u00EBnt: Aap B.V."));
    NieuweAangifte(QStringLiteral("Noot B.V."), QStringLiteral("850123458"), QStringLiteral("Noot 2021"));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(InfoTekst()->text(), QStringLiteral("Cli\u00EBnt: Noot B.V."));

    ASSERT_TRUE(Voer("axOpenen", {Bij<TdlgSnelZoeken>([](TdlgSnelZoeken& z) { Klik(z.bbBestandsbeheer); }),
                                  Bij<TdbBeheerDlg>([](TdbBeheerDlg& d) {
        QTreeWidget* lijst = d.ListView1;
        QTreeWidgetItem* aap = nullptr;
        for (int i = 0; i < lijst->topLevelItemCount(); ++i)
            for (int k = 0; k < lijst->columnCount(); ++k)
                if (lijst->topLevelItem(i)->text(k) == QStringLiteral("Aap B.V."))
                    aap = lijst->topLevelItem(i);
        ASSERT_NE(aap, nullptr);
        lijst->scrollToItem(aap);
        QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, lijst->visualItemRect(aap).center());
        Klik(d.sbOpen);
    })})) << ::testing::PrintToString(gebruiker_.meldingen);
    QApplication::processEvents();
    EXPECT_EQ(InfoTekst()->text(), QStringLiteral("Cli\u00EBnt: Aap B.V."));
    Schermafdruk(hoofd_.get(), "daily_bottom_bar_client.png");
}

// In every colour scheme the list of returns takes the scheme like the other windows, its switched-off
// "Verwijderen" reads on its face (4.5 to 1); a read-only cell's text reads on its grey (Zwart's light text on
// its mid grey did not); and a switched-off check box or spin field shows the read-only colour, so that it
// looks switched off.
TEST_F(DagelijksWerk, EveryColourSchemeReachesTheListOfReturnsReadOnlyCellsAndSwitchedOffFields)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte(QStringLiteral("Aap B.V."), QStringLiteral("812345678"), QStringLiteral("Aap 2021"));
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(hoofd.GaNaarPagina("Bedrijfsgegevens"));
    QApplication::processEvents();
    THlvSubForm* pagina = hoofd.HuidigeSubForm();
    ASSERT_NE(pagina, nullptr);
    // A read-only cell of the page that holds a text.
    TKolomGrid* cel = nullptr;
    for (TKolomGrid* g : pagina->findChildren<TKolomGrid*>())
        if (!cel && g->isVisible() && g->KolomAlleenLezen(0) && !g->GetCells(0, g->Model().FixedRows()).empty())
            cel = g;
    ASSERT_NE(cel, nullptr);
    for (const char schema : {'W', 'N', 'G', 'Z'}) {
        SCOPED_TRACE(std::string(1, schema));
        hoofd.ZetKleurSchema(schema);
        QApplication::processEvents();
        EXPECT_GE(TekstContrast(cel->grab().toImage(), cel->CellRect(0, cel->Model().FixedRows()).adjusted(2, 2, -2, -2)),
                  4.5)
            << cel->objectName().toStdString() << " '" << cel->GetCells(0, cel->Model().FixedRows()) << "'";
        if (schema == 'Z')
            Schermafdruk(pagina, "daily_scheme_zwart_read_only.png");

        ASSERT_TRUE(Voer("axOpenen", {Bij<TdlgSnelZoeken>([](TdlgSnelZoeken& z) { Klik(z.bbBestandsbeheer); }),
                                      Bij<TdbBeheerDlg>([schema](TdbBeheerDlg& d) {
            QApplication::processEvents();
            EXPECT_EQ(d.palette().color(QPalette::Window), NaarQColor(KleurAchtergrond));
            ASSERT_FALSE(d.sbVerwijderen->isEnabled());
            const QColor uit = d.sbVerwijderen->palette().color(QPalette::Disabled, QPalette::ButtonText);
            EXPECT_GE(KleurContrast(uit, d.sbVerwijderen->palette().color(QPalette::Disabled, QPalette::Button)), 4.5)
                << uit.name().toStdString();
            if (schema == 'Z')
                Schermafdruk(&d, "daily_scheme_zwart_return_list.png");
            Klik(d.ebClose);
        })})) << ::testing::PrintToString(gebruiker_.meldingen);

        // The check boxes and spin fields of the main window, switched off.
        for (QWidget* w : hoofd.findChildren<QWidget*>()) {
            if (!qobject_cast<QCheckBox*>(w) && !qobject_cast<QSpinBox*>(w))
                continue;
            const QPalette& p = w->palette();
            EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Base), NaarQColor(KleurAlleenLezen))
                << w->objectName().toStdString();
            EXPECT_NE(p.color(QPalette::Disabled, QPalette::Base), p.color(QPalette::Active, QPalette::Base))
                << w->objectName().toStdString();
        }
    }
    hoofd.ZetKleurSchema('W');
}

// The text of a part of the main window against what it stands on, from a picture of the whole window (in "S" a
// page leaves its background to the window behind it, which a picture of the page alone lacks).
double ContrastInVenster(QWidget& venster, QWidget* w, const QRect& deel)
{
    const QImage beeld = venster.grab().toImage();
    return TekstContrast(beeld, QRect(w->mapTo(&venster, deel.topLeft()), deel.size()));
}

// Every colour scheme keeps text readable where the issue found it unreadable: the bottom bar's client name and
// "Vorige"/"Volgende", the status bar, the menu bar and an open menu with its highlighted item, the chosen page in
// the page tree, the page heading of "Vaste gegevens" (Zwart's orange on grey), every caption of the balance sheet
// with the warning link "Activa - Passiva" of a balance that does not match (Wit's tomato and Systeem's red on
// white).
TEST_F(DagelijksWerk, EveryColourSchemeKeepsTextReadable)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte(QStringLiteral("Aap B.V."), QStringLiteral("812345678"), QStringLiteral("Aap 2021"));
    if (HasFatalFailure())
        return;
    TypPost(hoofd, {34, "Rabobank", "50000", "18000"});
    auto* boom = hoofd.findChild<QTreeWidget*>(QStringLiteral("cxTreeList1"));
    ASSERT_NE(boom, nullptr);
    // The system's colours of "S" as the program's start reads them from the palette.
    ZetSysteemKleurOplosser(SysteemKleurUitPalet);
    QWidget* balk = hoofd.findChild<QWidget*>(QStringLiteral("pKnoppenbalk"));
    auto* vorige = hoofd.findChild<QToolButton*>(QStringLiteral("sbVorige"));
    auto* volgende = hoofd.findChild<QToolButton*>(QStringLiteral("sbVolgende"));
    auto* status = hoofd.findChild<TInfoBar*>(QStringLiteral("InfoBar"));
    QMenuBar* menubalk = hoofd.findChild<QMenuBar*>();
    ASSERT_TRUE(balk && vorige && volgende && status && menubalk);
    QMenu* menu = menubalk->actions().front()->menu();
    ASSERT_NE(menu, nullptr);
    // A status text as the pages put one there.
    ZetInfoTekst(status, 2, "F8 - Notitie");
    constexpr double kLeesbaar = 4.5;
    for (const char schema : {'W', 'N', 'G', 'Z', 'S'}) {
        SCOPED_TRACE(std::string(1, schema));
        hoofd.ZetKleurSchema(schema);
        QApplication::processEvents();
        const QImage onder = balk->grab().toImage();
        const auto tekstDeel = [&](QWidget* w) {
            // The text of a tool button stands right of its icon.
            QRect r = w->geometry();
            if (auto* knop = qobject_cast<QToolButton*>(w))
                r.setLeft(r.left() + knop->iconSize().width() + 4);
            return r;
        };
        EXPECT_GE(TekstContrast(onder, tekstDeel(InfoTekst())), kLeesbaar) << "client name";
        EXPECT_GE(TekstContrast(onder, tekstDeel(vorige)), kLeesbaar) << "Vorige";
        EXPECT_GE(TekstContrast(onder, tekstDeel(volgende)), kLeesbaar) << "Volgende";
        for (TInfoLabel* label : status->Labels())
            if (label->isVisible() && !label->text().isEmpty()) {
                EXPECT_GE(TekstContrast(status->grab().toImage(), label->geometry()), kLeesbaar)
                    << "status bar: " << label->text().toStdString();
            }
        EXPECT_GE(TekstContrast(menubalk->grab().toImage(), menubalk->rect()), kLeesbaar) << "menu bar";
        menu->popup(hoofd.mapToGlobal(QPoint(20, 20)));
        QApplication::processEvents();
        for (QAction* a : menu->actions())
            if (a->isEnabled() && a->isVisible() && !a->isSeparator()) {
                menu->setActiveAction(a);
                break;
            }
        QApplication::processEvents();
        const QImage menuBeeld = menu->grab().toImage();
        const QRect actief = menu->actionGeometry(menu->activeAction());
        QRect gewoon = menu->rect();
        gewoon.setTop(actief.bottom() + 1);
        EXPECT_GE(TekstContrast(menuBeeld, actief), kLeesbaar) << "highlighted menu item";
        EXPECT_GE(TekstContrast(menuBeeld, gewoon), kLeesbaar) << "menu items";
        // The control figures under the balance sheet, beside their label "Controle:".
        ASSERT_TRUE(hoofd.GaNaarPagina("Balans"));
        QApplication::processEvents();
        auto* jaarstuk = dynamic_cast<TSubFrmJaarstuk*>(hoofd.HuidigeSubForm());
        ASSERT_NE(jaarstuk, nullptr);
        // In "S" the page leaves its background to the window behind it, which a picture of the page alone lacks.
        for (QLabel* controle : {static_cast<QLabel*>(jaarstuk->clContrDj), static_cast<QLabel*>(jaarstuk->clContrVj)}) {
            ASSERT_TRUE(controle->isVisible());
            if (schema == 'S')
                continue;
            QWidget* pagina = controle->parentWidget();
            EXPECT_GE(TekstContrast(pagina->grab().toImage(), controle->geometry()), kLeesbaar)
                << controle->objectName().toStdString();
        }
        ASSERT_EQ(jaarstuk->LAControlAP->LabelOpmaak(), loAttentie);
        int labels = 0;
        for (THlvCustomLabel* label : jaarstuk->findChildren<THlvCustomLabel*>()) {
            // A caption the page scroller shows only in part is left to the one on screen.
            if (!label->isVisible() || label->text().trimmed().isEmpty()
                || label->visibleRegion().boundingRect() != label->rect())
                continue;
            ++labels;
            EXPECT_GE(ContrastInVenster(hoofd, label, label->rect()), kLeesbaar) << label->text().toStdString();
        }
        EXPECT_GT(labels, 3);
        ASSERT_NE(boom->currentItem(), nullptr);
        EXPECT_GE(ContrastInVenster(hoofd, boom->viewport(), boom->visualItemRect(boom->currentItem())), kLeesbaar)
            << "chosen page in the tree";
        if (schema == 'Z')
            Schermafdruk(jaarstuk->clContrDj->parentWidget(), "daily_scheme_zwart_controle.png");
        ASSERT_TRUE(hoofd.GaNaarPagina("Vaste gegevens"));
        QApplication::processEvents();
        THlvSubForm* vast = hoofd.HuidigeSubForm();
        ASSERT_NE(vast, nullptr);
        int koppen = 0;
        for (THlvCustomLabel* label : vast->findChildren<THlvCustomLabel*>()) {
            if (!label->isVisible() || label->LabelOpmaak() != loGroteKop)
                continue;
            ++koppen;
            EXPECT_GE(ContrastInVenster(hoofd, label, label->rect()), kLeesbaar) << label->text().toStdString();
        }
        EXPECT_GT(koppen, 0);
        Schermafdruk(hoofd_.get(), ("daily_scheme_vaste_gegevens_" + std::string(1, schema) + ".png").c_str());
        if (schema == 'Z') {
            Schermafdruk(hoofd_.get(), "daily_scheme_zwart.png");
            menuBeeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("daily_menu_zwart.png")));
        }
        menu->hide();
        QApplication::processEvents();
    }
    hoofd.ZetKleurSchema('W');
}

// A switched-off text reads in every colour scheme (at least 3 to 1) and looks switched off: the tool bar's "Verder" before any step
// back, on the bar's whole run from the scheme's high to its low tab colour, the disabled texts of the pages
// on every background of the scheme, and a disabled push button's caption on the button's own face. Computed from the colours the widgets paint with, and measured on a picture
// of the bar.
TEST_F(DagelijksWerk, EveryColourSchemeKeepsDisabledTextReadable)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte(QStringLiteral("Aap B.V."), QStringLiteral("812345678"), QStringLiteral("Aap 2021"));
    if (HasFatalFailure())
        return;
    auto* balk = hoofd.findChild<QToolBar*>(QStringLiteral("HlvActionToolBar1"));
    ASSERT_NE(balk, nullptr);
    QAction* verder = Actie("axVerder");
    ASSERT_FALSE(verder->isEnabled());
    auto* knop = qobject_cast<QToolButton*>(balk->widgetForAction(verder));
    ASSERT_NE(knop, nullptr);
    ASSERT_TRUE(hoofd.GaNaarPagina("Bedrijfsgegevens"));
    QApplication::processEvents();
    THlvSubForm* pagina = hoofd.HuidigeSubForm();
    ASSERT_NE(pagina, nullptr);
    constexpr double kZichtbaar = 3.0;
    // The system's colours of "S" as the program's start reads them from the palette.
    ZetSysteemKleurOplosser(SysteemKleurUitPalet);
    for (const char schema : {'W', 'N', 'G', 'Z', 'S'}) {
        SCOPED_TRACE(std::string(1, schema));
        hoofd.ZetKleurSchema(schema);
        QApplication::processEvents();
        const QColor uit = knop->palette().color(QPalette::Disabled, QPalette::ButtonText);
        for (const TColor achtergrond : {KleurTabHoog, KleurTabLaag})
            EXPECT_GE(KleurContrast(uit, NaarQColor(achtergrond)), kZichtbaar) << uit.name().toStdString();
        // The text of the button stands right of its icon.
        const QRect tekst = knop->geometry().adjusted(knop->iconSize().width() + 4, 0, 0, 0);
        EXPECT_GE(TekstContrast(balk->grab().toImage(), tekst), kZichtbaar) << "Verder";
        if (schema == 'N')
            Schermafdruk(balk, "daily_scheme_nevel_toolbar.png");
        // Every themed text of the page: its disabled colour on each background of the scheme.
        int getoetst = 0;
        for (QWidget* w : pagina->findChildren<QWidget*>()) {
            // A popup menu is a window of its own, not drawn on the scheme's backgrounds.
            if (w->isWindow())
                continue;
            const QColor grijs = w->palette().color(QPalette::Disabled, QPalette::WindowText);
            if (w->palette().color(QPalette::Active, QPalette::WindowText) != NaarQColor(KleurTekst))
                continue;
            ++getoetst;
            // It still looks switched off: apart from the text (a bare caption label, never switched off, keeps
            // the text's colour).
            if (w->metaObject() != &QLabel::staticMetaObject) {
                EXPECT_GE(KleurContrast(grijs, NaarQColor(KleurTekst)), 1.5)
                    << w->metaObject()->className() << " " << w->objectName().toStdString();
            }
            // Zwart's mid-grey read-only panel leaves no grey that is both apart from the near-white text and 3 to 1
            // on it (the text itself reads 3.6 to 1 there): the panel is left out for that scheme.
            for (const TColor achtergrond : {KleurAchtergrond, KleurInvoer, KleurAlleenLezen, KleurVast})
                if (schema != 'Z' || achtergrond != KleurAlleenLezen) {
                    EXPECT_GE(KleurContrast(grijs, NaarQColor(achtergrond)), kZichtbaar)
                        << w->objectName().toStdString() << " " << grijs.name().toStdString();
                }
            if (HasFailure())
                break;
        }
        EXPECT_GT(getoetst, 0);
        // A push button's caption stands on the button's own face, which stays light in a dark scheme.
        int knoppen = 0;
        for (QPushButton* k : hoofd.findChildren<QPushButton*>()) {
            if (!k->isVisible() || k->size().isEmpty())
                continue;
            ++knoppen;
            const QColor grijs = k->palette().color(QPalette::Disabled, QPalette::ButtonText);
            EXPECT_GE(KleurContrast(grijs, k->palette().color(QPalette::Disabled, QPalette::Button)), kZichtbaar)
                << k->objectName().toStdString() << " " << grijs.name().toStdString();
            if (HasFailure())
                break;
        }
        EXPECT_GT(knoppen, 0);
    }
    hoofd.ZetKleurSchema('W');
    ZetSysteemKleurOplosser(nullptr);
}

// "Bedrijfsgegevens": "Nieuw contactpersoon" picks a person client in "Kies persoon"; " Wijzig gegevens" edits it
// in "Persoonlijke gegevens", and the company dialog shows what was stored.
TEST_F(DagelijksWerk, TheCompanysContactPersonIsChosenAndEdited)
{
    Start();
    Sql("INSERT INTO HlvAdressen (ID, StraatPostbus, Huisnr, Postcode, Plaats) VALUES (900, 'Dorpsstraat', '1',"
        " '1234 AB', 'Zwolle')");
    Sql("INSERT INTO HlvKlanten (ID, Klantnummer, TypeKlant, Flag) VALUES (900, 'P0900', 'p', 1)");
    Sql("INSERT INTO HlvPersonen (KlantID, AdresID, Voorvoegsels, Achternaam, Functie, TelefoonWerk) VALUES (900,"
        " 900, 'P.', 'Jansen', 'Directeur', '038-1234567')");
    const auto contact = [](TdlgNAWBedrijven& d) { return VanQString(d.LNaam->text()); };
    std::string getoond, naWijziging, telefoon;
    NieuweAangifte(QStringLiteral("Aap B.V."), QStringLiteral("812345678"), QStringLiteral("Aap 2021"),
                   {
                       TDaad{[] { return Venster<TdlgNAWBedrijven>() != nullptr; },
                             [] {
                                 TdlgNAWBedrijven& d = *Venster<TdlgNAWBedrijven>();
                                 Klik(d.btnLaatContactZien);
                                 EXPECT_EQ(d.sbNieuwContact->text(), QStringLiteral("Nieuw contactpersoon"));
                                 Klik(d.sbNieuwContact);
                             }},
                       Bij<TdlgKiesPersoon>([](TdlgKiesPersoon& k) {
                           Schermafdruk(&k, "daily_choose_person.png");
                           Klik(k.bbOk);
                       }),
                       TDaad{[] {
                                 auto* d = Venster<TdlgNAWBedrijven>();
                                 return d && d->sbWijzigNAWcontact->isVisible();
                             },
                             [&] {
                                 TdlgNAWBedrijven& d = *Venster<TdlgNAWBedrijven>();
                                 getoond = contact(d);
                                 Klik(d.sbWijzigNAWcontact);
                             }},
                       Bij<TdlgNAWgegevens>([](TdlgNAWgegevens& p) {
                           EXPECT_EQ(p.kgAchternaam->text(), QStringLiteral("Jansen"));
                           p.kgTelWerk->setFocus();
                           p.kgTelWerk->selectAll();
                           QTest::keyClicks(p.kgTelWerk, QStringLiteral("038-7654321"));
                           Schermafdruk(&p, "daily_person_record.png");
                           Klik(p.bbOk);
                       }),
                       TDaad{[] { return Venster<TdlgNAWBedrijven>() != nullptr; },
                             [&] {
                                 TdlgNAWBedrijven& d = *Venster<TdlgNAWBedrijven>();
                                 naWijziging = contact(d);
                                 telefoon = VanQString(d.LtelefoonWerk->text());
                                 Schermafdruk(&d, "daily_company_contact.png");
                             }},
                   });
    if (HasFatalFailure())
        return;
    EXPECT_NE(getoond.find("Jansen"), std::string::npos) << getoond;
    EXPECT_NE(naWijziging.find("Jansen"), std::string::npos) << naWijziging;
    EXPECT_EQ(telefoon, "038-7654321");
    EXPECT_EQ(Int("SELECT ContactPersoonID FROM HlvBedrijven WHERE Bedrijfsnaam = 'Aap B.V.'"), 900);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM HlvPersonen WHERE KlantID = 900 AND TelefoonWerk = '038-7654321'"), 1);
}

// The window's title names the return as its name was typed, also after it was closed and opened again (the
// stored file name is kept in lower case: "Rood 2021" came back as "rood 2021").
TEST_F(DagelijksWerk, TheTitleKeepsTheReturnsNameAsTypedAfterAReopen)
{
    TXqHoofdForm& hoofd = Start();
    NieuweAangifte(QStringLiteral("Rood B.V."), QStringLiteral("812345678"), QStringLiteral("Rood 2021"));
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(hoofd.windowTitle().contains(QStringLiteral("Rood 2021"))) << hoofd.windowTitle().toStdString();
    ASSERT_TRUE(Voer("axOpslaan", {}));
    ASSERT_TRUE(Voer("kqSluitenAangifte", {}));
    EXPECT_FALSE(hoofd.windowTitle().contains(QStringLiteral("2021"), Qt::CaseInsensitive));
    Openen(QStringLiteral("Rood 2021"));
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(hoofd.windowTitle().contains(QStringLiteral("Rood 2021"))) << hoofd.windowTitle().toStdString();
    // Saved again under the same stored name: no second document.
    ASSERT_TRUE(Voer("axOpslaan", {}));
    EXPECT_EQ(Int("SELECT COUNT(*) FROM HlvDocumenten WHERE Bestandsnaam LIKE '%2021%'"), 1);
}

} // namespace
} // namespace halvorin::testing
