/*
 * Gives the screen tests a ready main window in which the outside hooks record calls or give fixed
 * answers. SetUp fills the return and installs the hooks before it builds the two forms; TearDown
 * removes the windows before the hooks they may call. A test first goes to a page with NaarOpgaaf
 * or NaarAangifte and then reads its controls through the shared binding list, which covers only
 * what is bound at that moment.
 */
#pragma once

// A small main window with the statement and tax-computation page forms over an open return whose taxable
// amount is 500,000 (calendar book year 2021): it records the table-of-contents jumps, the annual-accounts
// paths and runs every recalculation (its clock moves a second per call).

#include "forms/house_labels.h"
#include "forms/notebook.h"
#include "forms/test_form.h"
#include "forms/test_main_window.h"
#include "forms/variable_binding.h"
#include "foundation/screen_routines.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "profit/winst_data.h"
#include "returnmodel/recalculation_driver.h"
#include "returnmodel/return_data.h"
#include "screens/ui/list_row_dialog.h"
#include "screens/ui/return_page_form.h"
#include "screens/ui/statement_form.h"
#include "screens/ui/tax_return_form.h"

#include <QCoreApplication>
#include <QDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace halvorin::test {

class OpenAangifteDiensten : public TAangifteHoofdDiensten {
public:
    bool AangifteOpen() override { return true; }
};

class ReturnScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartFormsEenheid();
        HerstelVarList();
        MaakAangifte();
        Gewijzigd = false;
        TAangifteData& a = Aangifte();
        a.VpArray[36] = 500000;   // equity at the end of the year; nothing at the start
        // The first call gives 1000, the next 2000, so two recalculations never see the same time.
        ZetHerberekenKlok([this] { return klok += 1000; });
        InitHerberekening();
        ZetAangifteHoofdDiensten(&diensten);
        ZetTocNavigatie([this](const std::string& tekst) {
            sprongen.push_back(tekst);
            return true;
        });
        ZetJaarstukTonen([this](const std::string& pad) { jaarstukPaden.push_back(pad); });
        // Hands out the address of a fixture member, so the source must be cleared before the
        // fixture ends.
        ZetWinstDataBron([this] { return &winst; });
        hoofd = std::make_unique<TestHoofdForm>();
        hoofd->resize(800, 600);
        // The order of creation sets the numbers used by the two Naar helpers: 0 for this form, 1
        // for the next.
        opgaaf = hoofd->MaakSubForm("Opgaaf", [](QWidget* o) { return new TsubFrmOpgaaf(o); });
        aangifte = hoofd->MaakSubForm("Aangifte", [](QWidget* o) { return new TsubFrmAangifte(o); });
        ToonActief(hoofd.get());
    }
    void TearDown() override
    {
        // A test may leave the dialog open; it is removed here so that the next test starts
        // without one.
        if (TSpOthersDlg* dialoog = SpecificatieDialoog())
            delete dialoog;
        hoofd.reset();
        ZetTocNavigatie(nullptr);
        ZetJaarstukTonen(nullptr);
        ZetWinstDataBron(nullptr);
        ZetAangifteHoofdDiensten(nullptr);
        ZetHerberekenKlok(nullptr);
        VrijAangifte();
    }

    // Pending events run before the result is returned, so the page is settled when the test looks
    // at it.
    bool Naar(int form, int pagina)
    {
        const bool gelukt = hoofd->ActiveerSubForm(form, pagina);
        Verwerk();
        return gelukt;
    }
    bool NaarOpgaaf(int pagina) { return Naar(0, pagina); }
    bool NaarAangifte(int pagina) { return Naar(1, pagina); }

    // The control bound to a variable in the current binding list.
    template <class T>
    QWidget* ControlVan(T* variabele) const
    {
        // Entries count from 1, and Gebruikt is one past the last. The pointer type is tested
        // before std::get, which would throw on another type.
        for (int i = 1; i < HuidigeVarList->Gebruikt(); ++i) {
            const TTransClass* t = HuidigeVarList->GetTrans(i);
            if (t && std::holds_alternative<T*>(t->Variabele) && std::get<T*>(t->Variabele) == variabele)
                return t->Control.data();
        }
        return nullptr;
    }
    // Needs the page with the label to be active. Without a label it returns a readable text, so a
    // comparison fails with a message instead of a crash on null.
    std::string CalcTekst(long double* variabele) const
    {
        auto* label = dynamic_cast<TCalcLabel*>(ControlVan(variabele));
        return label ? TrimSpaties(label->Caption()) : std::string("<geen label>");
    }

    static void Bewaar(QWidget* venster, const std::string& naam)
    {
        const QImage beeld = venster->grab().toImage();
        EXPECT_TRUE(beeld.save(QDir(QCoreApplication::applicationDirPath()).filePath(NaarQString(naam))));
    }

    std::int64_t klok = 0;
    OpenAangifteDiensten diensten;
    THlvWinstData winst;
    std::vector<std::string> sprongen;
    std::vector<std::string> jaarstukPaden;
    std::unique_ptr<TestHoofdForm> hoofd;
    // Both forms are borrowed from hoofd and are invalid once it is reset.
    TsubFrmOpgaaf* opgaaf = nullptr;
    TsubFrmAangifte* aangifte = nullptr;
};

} // namespace halvorin::test
