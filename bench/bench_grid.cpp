// links: forms Qt6::Widgets
// Painting of the house draw grid against Qt's table view on the same texts, under the offscreen platform:
// a whole visible page of an 800 x 600 grid rendered into an image, and scrolling one row at a time with
// the shown window repainted at each step, as the screen would be (one step per iteration, back to the top
// after the last row). Arguments: the number of rows.

#include "forms/hlv_grid.h"
#include "foundation/ui/value_cell_drawing.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace halvorin;

namespace {

constexpr int Kolommen = 10;

// Cell texts: the first column a name, the others amounts.
struct Teksten {
    // Row after row in one flat list: Cel(3, 2) is cellen[2 * 10 + 3], element 23. The index isn't
    // checked, so kolom must stay below Kolommen.
    std::vector<std::string> cellen;
    const std::string& Cel(int kolom, int rij) const { return cellen[static_cast<std::size_t>(rij * Kolommen + kolom)]; }
};

// Amounts follow from row and column, so both widgets get the same texts in each run. Row 2,
// column 3 gives 2 * 37 + 3 * 101 = 377 and "377,13"; 10 + k keeps two decimals for every column.
Teksten MaakTeksten(int rijen)
{
    Teksten t;
    t.cellen.reserve(static_cast<std::size_t>(rijen * Kolommen));
    for (int r = 0; r < rijen; ++r)
        for (int k = 0; k < Kolommen; ++k)
            t.cellen.push_back(k == 0 ? "Regel " + std::to_string(r + 1)
                                      : std::to_string((r * 37 + k * 101) % 99999) + "," + std::to_string(10 + k));
    return t;
}

// The draw handler keeps a reference to teksten, so the caller must let it outlive the grid. The
// benchmarks declare the texts first, which destroys them last.
std::unique_ptr<THlvDrawGrid> MaakGrid(const Teksten& teksten, int rijen)
{
    auto grid = std::make_unique<THlvDrawGrid>();
    grid->Model().ZetAfmetingen(Kolommen, rijen, Kolommen, rijen);
    grid->Model().ZetDefaultColWidth(78);
    grid->resize(800, 600);
    // Called per cell while painting; the text is looked up at that moment, with column 0 drawn as
    // text and the others as amounts.
    grid->OnDrawCell = [&teksten](int kolom, int rij, const QRect& rect, TGridDrawState, QPainter& canvas) {
        TekenWaardeInCel(teksten.Cel(kolom, rij), rect, canvas, 2, 2, kolom == 0 ? valTekst : valExt, vdGeen,
                         "");
    };
    grid->show();
    return grid;
}

std::unique_ptr<QStandardItemModel> MaakModel(const Teksten& teksten, int rijen)
{
    auto model = std::make_unique<QStandardItemModel>(rijen, Kolommen);
    for (int r = 0; r < rijen; ++r)
        for (int k = 0; k < Kolommen; ++k) {
            // setItem hands the item to the model, which deletes it.
            auto* item = new QStandardItem(QString::fromStdString(teksten.Cel(k, r)));
            if (k > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            model->setItem(r, k, item);
        }
    return model;
}

// setModel doesn't take ownership, so the model must outlive the view; callers create it first for
// that reason.
std::unique_ptr<QTableView> MaakTabel(QStandardItemModel* model)
{
    auto tabel = std::make_unique<QTableView>();
    tabel->setModel(model);
    // Hidden headers leave the whole 800 x 600 to cells, while their section sizes still set the
    // row heights and column widths.
    tabel->horizontalHeader()->hide();
    tabel->verticalHeader()->hide();
    tabel->verticalHeader()->setDefaultSectionSize(18);
    // One pixel more than the 78 in MaakGrid, because a table view draws its grid line inside the
    // section.
    tabel->horizontalHeader()->setDefaultSectionSize(79);
    tabel->resize(800, 600);
    tabel->show();
    return tabel;
}

void BM_GridPagina(benchmark::State& state)
{
    const int rijen = static_cast<int>(state.range(0));
    const Teksten teksten = MaakTeksten(rijen);
    auto grid = MaakGrid(teksten, rijen);
    // The raster painter works fastest in this format, so conversion of pixels doesn't cloud the
    // comparison.
    QImage beeld(800, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        grid->render(&beeld);
        // constBits doesn't detach the image, where bits could copy it; handing over the pointer
        // keeps the rendering from being optimised away.
        benchmark::DoNotOptimize(beeld.constBits());
    }
}

// The grid's own share of a page: lines, fills and fixed cells, without cell texts.
void BM_GridPaginaZonderTekst(benchmark::State& state)
{
    const int rijen = static_cast<int>(state.range(0));
    const Teksten teksten = MaakTeksten(rijen);
    auto grid = MaakGrid(teksten, rijen);
    // Taken away after MaakGrid has set it. The difference with BM_GridPagina at 1000 rows is the
    // cost of the cell texts.
    grid->OnDrawCell = nullptr;
    QImage beeld(800, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        grid->render(&beeld);
        benchmark::DoNotOptimize(beeld.constBits());
    }
}

void BM_TableViewPagina(benchmark::State& state)
{
    const int rijen = static_cast<int>(state.range(0));
    const Teksten teksten = MaakTeksten(rijen);
    auto model = MaakModel(teksten, rijen);
    auto tabel = MaakTabel(model.get());
    QImage beeld(800, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        tabel->render(&beeld);
        benchmark::DoNotOptimize(beeld.constBits());
    }
}

void BM_GridScrollStap(benchmark::State& state)
{
    const int rijen = static_cast<int>(state.range(0));
    const Teksten teksten = MaakTeksten(rijen);
    auto grid = MaakGrid(teksten, rijen);
    // Handles the showing and first paint before the loop, so the first step doesn't pay for them.
    QCoreApplication::processEvents();
    const int laatste = grid->Model().MaxTopLeft().Y;
    for (auto _ : state) {
        const int top = grid->Model().TopRow();
        // Steps through 0 to laatste and then jumps back to 0, so each iteration really moves the
        // page.
        grid->Model().ZetTopRow(top >= laatste ? 0 : top + 1);
        // Runs the repaint within the iteration; without it only the change of the top row would
        // be timed.
        QCoreApplication::processEvents();
    }
}

void BM_TableViewScrollStap(benchmark::State& state)
{
    const int rijen = static_cast<int>(state.range(0));
    const Teksten teksten = MaakTeksten(rijen);
    auto model = MaakModel(teksten, rijen);
    auto tabel = MaakTabel(model.get());
    QCoreApplication::processEvents();
    QScrollBar* balk = tabel->verticalScrollBar();
    for (auto _ : state) {
        // With scrolling per item one unit of the bar is one row, the same step as in
        // BM_GridScrollStap.
        balk->setValue(balk->value() >= balk->maximum() ? 0 : balk->value() + 1);
        QCoreApplication::processEvents();
    }
}

} // namespace

// The visible page is equally large for all three row counts, so a rising time shows a cost that
// depends on the total number of rows.
BENCHMARK(BM_GridPagina)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridPaginaZonderTekst)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableViewPagina)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridScrollStap)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableViewScrollStap)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // The last argument 0 leaves a value already set in the environment alone. It must come before
    // QApplication, which chooses its platform when it is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
