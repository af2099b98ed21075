/*
 * Builds the setting in which the profit screens are tested: SetUp makes the component, the main
 * window and the page in that order, then loads and shows the page and lets pending events run. A
 * test that opens a dialog through the page first queues a step in the main window, which starts
 * one step per modal dialog and polls until that dialog can take it. The rows belong to the
 * component, so tests fill them there and see the same rows through the grids. The global changed
 * flag is shared with the screens and is therefore cleared before and after each test.
 */
#pragma once

// A test page with two profit grids (assets and a commercial-only reserve), a profit component configured
// as the host does, and a main window that answers each modal dialog with the next scripted step once the
// dialog has bound its controls.

#include "common/widget_typing.h"
#include "forms/test_form.h"
#include "forms/test_main_window.h"
#include "forms/form_control_utilities.h"
#include "foundation/screen_routines.h"
#include "foundation/user_interaction.h"
#include "forms/column_grid.h"
#include "profit/ui/winst_grid.h"
#include "profit/winst_data.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halvorin::test {

using ::halvorin::testing::Typ;

class WinstHoofdForm : public TestHoofdForm {
public:
    std::deque<std::function<void(THlvDlgForm&)>> antwoorden;
    std::vector<qintptr> jaarstukBerichten;

    void VoorModaleDialoog(bool modaal) override
    {
        TestHoofdForm::VoorModaleDialoog(modaal);
        if (antwoorden.empty()) return;
        // The step is copied and taken off the queue before it runs, so a dialog opened from
        // within a step gets the next entry, not the same one.
        auto antwoord = antwoorden.front();
        antwoorden.pop_front();
        // A zero timer puts the step off until an event loop runs, by which time the dialog can be
        // the active modal widget.
        QTimer::singleShot(0, this, [antwoord] { Wacht(antwoord, 0); });
    }

    // Runs the step on the modal dialog as soon as it has bound its controls.
    static void Wacht(std::function<void(THlvDlgForm&)> antwoord, int poging)
    {
        auto* d = qobject_cast<THlvDlgForm*>(QApplication::activeModalWidget());
        // Status 7 counts as not bound yet, just as having no modal dialog at all does.
        if (!d || d->UpdateStatus == 7) {
            if (poging > 1000) {
                ADD_FAILURE() << "no bound modal dialog";
                return;
            }
            // Retrying through a timer, not a loop, leaves the event loop free to finish the
            // binding. With 5 ms a try, the limit of 1000 gives up after about 5 seconds.
            QTimer::singleShot(5, [antwoord, poging] { Wacht(antwoord, poging + 1); });
            return;
        }
        antwoord(*d);
    }

protected:
    bool event(QEvent* e) override
    {
        // The message is only noted here and still goes on to the base class.
        if (e->type() == VensterBerichtType(5345))
            jaarstukBerichten.push_back(static_cast<TVensterBericht*>(e)->WParam());
        return TestHoofdForm::event(e);
    }
};

class WinstPagina : public THlvBasisForm {
public:
    WinstPagina() : THlvBasisForm(nullptr, true)
    {
        setWindowTitle(QStringLiteral("Jaarstuk"));
        activa = new TWinstGrid(this);
        activa->setObjectName(QStringLiteral("kgActiva"));
        activa->SetRegelAantal(3);
        // The part after "~" is the English text: the first line registers as "1. Immateriële
        // vaste activa" with "1. Intangible assets". The hex escape \xEB ends at the "l", which is
        // no hex digit.
        activa->SetRijTeksten({"1. Immateri\xEBle vaste activa~Intangible assets", "2. Materi\xEBle vaste activa~",
                               "25. Vorderingen"});
        activa->SetGridVarIdx({"1", "2", "25"});
        // Each line needs its own ordering; a shorter list makes Laden throw.
        activa->SetOrderings({"10100", "10200", "10300"});
        activa->SetCodes({"3a", "3b", "3c"});
        activa->RekeningType = TRekeningType::rtActiva;
        activa->move(10, 10);
        reserve = new TWinstGrid(this);
        reserve->setObjectName(QStringLiteral("kgReserve"));
        reserve->SetRegelAantal(1);
        reserve->SetRijTeksten({"116. Herwaarderingsreserve"});
        reserve->SetGridVarIdx({"116"});
        reserve->SetOrderings({"20100"});
        reserve->SetCodes({"xxx"});
        reserve->RekeningType = TRekeningType::rtResComm;
        reserve->move(10, 120);
        resize(420, 200);
    }
    void Laden()
    {
        activa->Laden();
        reserve->Laden();
    }
    void InitVarList() override
    {
        THlvBasisForm::InitVarList();
        activa->KoppelRijen();
        reserve->KoppelRijen();
    }
    void UpdateVerzoek() override
    {
        ++verzoeken;
        THlvBasisForm::UpdateVerzoek();
    }

    TWinstGrid* activa = nullptr;
    TWinstGrid* reserve = nullptr;
    int verzoeken = 0;
};

// The profit component as the host configures it.
inline std::unique_ptr<THlvWinstData> MaakComponent()
{
    auto d = std::make_unique<THlvWinstData>();
    d->SetVersion(2022001);
    d->WinstReserveIndex = "39";
    d->VerrekenIdx1 = "31";
    d->VerrekenIdx2 = "56";
    d->WinstResRij = 39;
    // Row 116 is the one line of the page's reserve grid.
    d->CommResRij1 = 116;
    d->Bedrijfsnaam = "Proef B.V.";
    d->FiscNum = "123456789";
    return d;
}

class WinstSchermen : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFormsEenheid();
        HerstelVarList();
        Gewijzigd = false;
        data = MaakComponent();
        hoofd = std::make_unique<WinstHoofdForm>();
        pagina = std::make_unique<WinstPagina>();
        pagina->Laden();
        pagina->show();
        pagina->VoltooiAanmaken();
        Verwerk();
    }
    void TearDown() override
    {
        // The page goes first, so that its grids never outlive the component whose rows they show.
        pagina.reset();
        hoofd.reset();
        data.reset();
        Gewijzigd = false;
    }
    // A fiscal unity of the parent and two subsidiaries, made with the profit section's own operations.
    void MaakEenheid()
    {
        data->SetFiscaleEenheid(true);
        // The parent is member 0, so two additions make three members, 0 to 2.
        data->AddSlave();
        data->AddSlave();
        data->GetSlave(0)->Bedrijfsnaam = "Moeder B.V.";
        data->GetSlave(1)->Bedrijfsnaam = "Dochter een B.V.";
        // The empty name lets the report test see how a nameless member is listed.
        data->GetSlave(2)->Bedrijfsnaam = "";
        data->ActivateMaster();
        data->UpdateConsolidationStatus();
        ASSERT_TRUE(data->InitConsolidation());
    }
    static TWinstItem& Item(TLRowData& rij, const std::string& omsch, long double commerc, long double mutatie = 0)
    {
        TWinstItem& item = *rij.AddItem();
        item.Omsch = omsch;
        item.Commerc = commerc;
        item.Mutatie = mutatie;
        return item;
    }
    static bool Beeld(QWidget& w, const char* naam)
    {
        // The picture lands beside the test program for viewing; callers ignore the result, so a
        // failed save fails no test.
        return w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(naam)));
    }

    ScopedRecordingInteraction meldingen;
    std::unique_ptr<THlvWinstData> data;
    std::unique_ptr<WinstHoofdForm> hoofd;
    std::unique_ptr<WinstPagina> pagina;
};

} // namespace halvorin::test
