// The annual-accounts profit grids made from the row table register all 140 rows with the profit component,
// each with its kind, ordering and code.

#include "forms/basis_form.h"
#include "forms/form_control_utilities.h"
#include "forms/variable_binding.h"
#include "profit/ui/winst_grid.h"
#include "profit/winst_data.h"
#include "screens/annual_accounts_rows.h"
#include "screens/ui/annual_accounts_grids.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace halvorin {
namespace {

// Builds one bare form for each notebook page named in the grid table, loads its grids and then
// checks the profit data against the row table. Nothing hands the data to the pages, so the order
// counts: data is constructed before the first Laden. The forms are kept in a vector declared
// after data, so they are destroyed before it. One of them is finally shown to follow an amount
// from an item to its cell.
class SectiePagina : public THlvBasisForm {
public:
    // Not standalone: only the page under test binds, when the test asks.
    explicit SectiePagina(const char* naam)
        : THlvBasisForm(nullptr, false), grids(MaakJaarstukGrids(naam, this, 10, 10))
    {
        resize(360, 320);
    }
    void InitVarList() override
    {
        THlvBasisForm::InitVarList();
        // The base sets up its own list first; the rows are coupled after that.
        for (TWinstGrid* g : grids) g->KoppelRijen();
    }
    std::vector<TWinstGrid*> grids;
};

TEST(JaarstukGrids, AllSectionGridsRegisterTheWholeRowSet)
{
    StartFormsEenheid();
    HerstelVarList();
    auto data = std::make_unique<THlvWinstData>();
    // A set drops repeated page names and sorts them, and schermen[1] below depends on that order.
    std::set<std::string> paginas;
    for (const TJaarstukGrid& g : JaarstukGrids()) paginas.insert(g.NotebookPagina);
    EXPECT_EQ(paginas.size(), 21u);
    std::vector<std::unique_ptr<SectiePagina>> schermen;
    for (const std::string& naam : paginas) {
        auto pagina = std::make_unique<SectiePagina>(naam.c_str());
        for (TWinstGrid* g : pagina->grids) g->Laden();
        schermen.push_back(std::move(pagina));
    }
    ASSERT_EQ(data->Master().Count(), 140);
    for (const TJaarstukRij& rij : JaarstukRijen()) {
        SCOPED_TRACE(rij.Nr);
        const TLRowData* r = data->GetRowDataByNr(rij.Nr);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Omschrijving, rij.Omschrijving);
        EXPECT_EQ(r->Ordering, rij.Ordering);
        EXPECT_EQ(r->Code, rij.Code);
        // The row table is not the source of the kind: it comes from the grid that holds the row.
        EXPECT_EQ(r->RekeningType, GridVanRij(rij.Nr)->Soort);
    }
    EXPECT_TRUE(data->GetRowDataByNr(37)->IsAlleenFiscaal());

    // A section page with its grid, values shown through the binding.
    SectiePagina& activa2 = *schermen[1];
    ASSERT_EQ(activa2.grids.size(), 1u);
    TLRowData& gebouwen = *activa2.grids[0]->GetRowData(2);
    TWinstItem& item = *gebouwen.AddItem();
    item.Commerc = 250000;
    item.Mutatie = -15000;
    activa2.show();
    activa2.VoltooiAanmaken();
    activa2.HerInit(false);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    // The cell shows amount plus mutation: 250000 - 15000 = 235000, written as 235.000.
    EXPECT_EQ(activa2.grids[0]->GetCells(0, 2).find("235.000") != std::string::npos, true)
        << activa2.grids[0]->GetCells(0, 2);
    activa2.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("jaarstuk_activa2.png")));
}

} // namespace
} // namespace halvorin
