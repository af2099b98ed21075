// links: forms Qt6::Widgets
// The column grid on a bound page of 1,000 rows x 10 typed cells (a text column and nine amounts, all bound
// to variables; the page calculation totals every column into ten bound total labels), under the offscreen
// platform:
// - painting a page and scrolling one row, against a table view of the same size on the same texts;
// - entering a value: "1234,5" typed and Enter, until the repaint is done (validation, transfer, the update
//   cycle with the calculation, all bindings copied back, repaint), against a QTableView on a
//   QStandardItemModel whose dataChanged handler totals the ten columns into ten labels; the counters give
//   the median and the 99th percentile in ms and each step's share;
// - pasting 1,000 lines of 10 cells and undoing the paste, with the number of update requests per paste.

#include "forms/basis_form.h"
#include "forms/column_grid.h"
#include "forms/form_control_utilities.h"
#include "forms/house_labels.h"
#include "forms/undo_list.h"
#include "forms/variable_binding.h"
#include "foundation/screen_routines.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QStandardItemModel>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace halvorin;

namespace {

constexpr int Kolommen = 10;
// Data rows, numbered from 0 in the variables. In the grid the title row comes first, so data row
// r is read there as row r + 1.
constexpr int Rijen = 1000;
using Klok = std::chrono::steady_clock;

double Ms(Klok::time_point van, Klok::time_point tot)
{
    return std::chrono::duration<double, std::milli>(tot - van).count();
}

// Moments within the latest update cycle. Each cycle overwrites them, so they must be read before
// the next one starts.
struct Stappen {
    Klok::time_point calcBegin, calcEinde, naUpdate;
};

// A page whose values live in the vectors below, while grid cells and labels are bound to the
// addresses of their elements. The vectors get their full size in the constructor and must not
// grow or shrink afterwards, or the bindings would point to freed memory.
class BenchPagina : public THlvBasisForm {
public:
    // Room for 1000 names, 9000 amounts (the text column has none) and 10 totals. The vectors have
    // to be sized before the body runs, because Bedrag indexes straight into them.
    BenchPagina() : namen(Rijen), bedragen(static_cast<std::size_t>(Rijen * (Kolommen - 1))), totalen(Kolommen)
    {
        for (int r = 0; r < Rijen; ++r) {
            namen[static_cast<std::size_t>(r)] = "Regel " + std::to_string(r + 1);
            for (int k = 1; k < Kolommen; ++k)
                Bedrag(k, r) = static_cast<long double>((r * 37 + k * 101) % 99999) + k / 100.0L;
        }
        grid = new TKolomGrid(this);
        grid->move(12, 12);
        grid->Model().ZetAfmetingen(Kolommen, Rijen, Kolommen, 30);
        grid->Model().ZetFixedRows(1);
        for (int k = 0; k < Kolommen; ++k) {
            TColObject& kolom = grid->Kolom(k);
            kolom.SetValidatie(k == 0 ? valTekst : valExt);
            // Wide enough for the data used: the largest amount, row 999 and column 9, is 37872,09
            // with 8 characters, and "Geplakt 999" from the paste has 11.
            kolom.SetMaxKars(k == 0 ? 12 : 9);
            if (k > 0)
                kolom.SetDecs(2);
            kolom.KopRegel = k == 0 ? "Omschrijving" : "Bedrag " + std::to_string(k);
        }
        // Comes after the columns have their validation, width and title.
        grid->NaLaden();
        for (int k = 0; k < Kolommen; ++k) {
            // The total labels lie under the grid, as on a page.
            auto* label = new TCalcLabel(this);
            label->setGeometry(0, grid->geometry().bottom() + 6, 80, 16);
            label->SetHetType(valExt);
            label->SetDecimalen(2);
            label->SetKolomGrid(grid);
            label->SetKolomNr(k);
            // The place in this list is the column number; InitVarList relies on that to pair each
            // label with its total.
            labels.push_back(label);
        }
        grid->SetSizeGridGoed();
        // Uses the grid's size after SetSizeGridGoed has set it. The 24 is the 12 pixel margin on
        // both sides; of the 60 in height, 12 lies above the grid and the rest is left for the
        // labels.
        resize(grid->width() + 24, grid->height() + 60);
    }
    // Nine amounts per row, so Bedrag(3, 2) is element 2 * 9 + 3 - 1 = 20. k must run from 1 to 9:
    // column 0 would give the last amount of the row before, or fall outside the vector on row 0.
    long double& Bedrag(int k, int r) { return bedragen[static_cast<std::size_t>(r * (Kolommen - 1) + k - 1)]; }
    // After the base class, binds each cell and each label to its variable by address. The row
    // passed is the data row from 0, without the title row.
    void InitVarList() override
    {
        THlvBasisForm::InitVarList();
        for (int r = 0; r < Rijen; ++r) {
            KoppelKolomGrid(0, r, grid, &namen[static_cast<std::size_t>(r)]);
            for (int k = 1; k < Kolommen; ++k)
                KoppelKolomGridExtended(k, r, grid, &Bedrag(k, r));
        }
        for (int k = 0; k < Kolommen; ++k)
            KoppelCalcLabelExtended(labels[static_cast<std::size_t>(k)], &totalen[static_cast<std::size_t>(k)]);
    }
    // The page's calculation: adds up the 9000 amounts straight from the bound variables and
    // writes the sums to totalen, from where the binding brings them to the labels. Column 0 is
    // text, so its total stays 0.
    void CalcPagina() override
    {
        stappen.calcBegin = Klok::now();
        // One more per calculation; the paste benchmark takes the difference to see how many
        // update cycles a paste causes.
        ++cycli;
        for (int k = 1; k < Kolommen; ++k) {
            long double som = 0;
            for (int r = 0; r < Rijen; ++r)
                som += Bedrag(k, r);
            totalen[static_cast<std::size_t>(k)] = som;
        }
        stappen.calcEinde = Klok::now();
    }
    void NaUpdateControls() override { stappen.naUpdate = Klok::now(); }

    std::vector<std::string> namen;
    std::vector<long double> bedragen;
    std::vector<long double> totalen;
    std::vector<TCalcLabel*> labels;
    TKolomGrid* grid = nullptr;
    int cycli = 0;
    Stappen stappen;
};

// Sets up the forms unit, the variable list and recalculation before the page is constructed, then
// shows the page with the focus in the grid. Each benchmark gets a new page, so values entered by
// one don't reach the next.
std::unique_ptr<BenchPagina> MaakPagina()
{
    StartFormsEenheid();
    HerstelVarList();
    HerberekenAan = true;
    auto pagina = std::make_unique<BenchPagina>();
    pagina->show();
    pagina->activateWindow();
    pagina->grid->setFocus();
    // Handling the show, activation and focus can post further events, so one pass may not be
    // enough to get them out of the way of the measurement.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    return pagina;
}

// Sends the characters one by one as press and release. The key code is 0 because a line edit
// inserts the text carried by the event. sendEvent is synchronous, so on return the editor has
// handled everything and the events can live on the stack.
void Typ(QWidget* doel, const QString& tekst)
{
    for (const QChar c : tekst) {
        QKeyEvent in(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(doel, &in);
        QKeyEvent uit(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(doel, &uit);
    }
}

// The counterpart of Typ for keys such as Enter, where the key code counts and there is no text.
void Toets(QWidget* doel, int toets, Qt::KeyboardModifiers shift = Qt::NoModifier)
{
    QKeyEvent in(QEvent::KeyPress, toets, shift);
    QCoreApplication::sendEvent(doel, &in);
    QKeyEvent uit(QEvent::KeyRelease, toets, shift);
    QCoreApplication::sendEvent(doel, &uit);
}

// Takes the times by value, because it sorts them and the caller may still need their order.
// Without times it sets no counters.
void Percentielen(benchmark::State& state, std::vector<double> ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    // With 400 times this is element 396, so three slower ones lie above it.
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

// Counts the painted area of a widget (diagnostics of the repaint step).
class VerfTeller : public QObject {
public:
    long long oppervlak = 0;
    int keer = 0;
    bool eventFilter(QObject* object, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            // The rectangle around the whole repainted region: two small changes far apart count
            // with all the space between them. Areas painted twice are also added twice.
            const QRect r = static_cast<QPaintEvent*>(e)->rect();
            oppervlak += static_cast<long long>(r.width()) * r.height();
            ++keer;
        }
        // The base class returns false, so the paint event still reaches the widget and is only
        // counted.
        return QObject::eventFilter(object, e);
    }
};

void BM_KolomGridPagina(benchmark::State& state)
{
    auto pagina = MaakPagina();
    QImage beeld(pagina->grid->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        pagina->grid->render(&beeld);
        benchmark::DoNotOptimize(beeld.constBits());
    }
}

void BM_KolomGridScrollStap(benchmark::State& state)
{
    auto pagina = MaakPagina();
    TKolomGrid* grid = pagina->grid;
    const int laatste = grid->Model().MaxTopLeft().Y;
    // Declared after the page and so destroyed before it; Qt removes the filter at that point.
    VerfTeller teller;
    // A scroll area receives the paint events for its contents on the viewport, not on the widget
    // itself. Installed after MaakPagina, so the first paints aren't counted.
    grid->viewport()->installEventFilter(&teller);
    for (auto _ : state) {
        const int top = grid->Model().TopRow();
        // Goes back to 1 and not 0, because row 0 is the fixed title row.
        grid->Model().ZetTopRow(top >= laatste ? 1 : top + 1);
        QCoreApplication::processEvents();
    }
    state.counters["geverfd_px_per_stap"] = static_cast<double>(teller.oppervlak) / std::max<double>(state.iterations(), 1);
}

// The baseline of page and scroll: a table view of the same size on the same display texts.
std::unique_ptr<QTableView> MaakTabel(QStandardItemModel& model, BenchPagina& pagina)
{
    // Copies the display texts out of the grid, so both widgets paint the same words and amounts.
    // The view doesn't own the model, so the caller must keep it alive longer than the view.
    TKolomGrid* grid = pagina.grid;
    model.setRowCount(Rijen);
    model.setColumnCount(Kolommen);
    for (int r = 0; r < Rijen; ++r)
        for (int k = 0; k < Kolommen; ++k) {
            // Row r + 1 skips the title row, and spaces around the text are removed.
            auto* item = new QStandardItem(NaarQString(grid->GetCells(k, r + 1)).trimmed());
            if (k > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            model.setItem(r, k, item);
        }
    auto tabel = std::make_unique<QTableView>();
    tabel->setModel(&model);
    tabel->verticalHeader()->hide();
    // One pixel more than the grid's row, because the table view draws its line inside the
    // section; the column widths below get the same addition.
    tabel->verticalHeader()->setDefaultSectionSize(grid->Model().RowHeight(1) + 1);
    for (int k = 0; k < Kolommen; ++k)
        tabel->setColumnWidth(k, grid->Model().ColWidth(k) + 1);
    tabel->resize(grid->size());
    tabel->show();
    QCoreApplication::processEvents();
    return tabel;
}

void BM_TableViewPagina(benchmark::State& state)
{
    // The page is only needed for its texts and sizes, but stays shown during the measurement.
    auto pagina = MaakPagina();
    QStandardItemModel model;
    auto tabel = MaakTabel(model, *pagina);
    QImage beeld(tabel->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        tabel->render(&beeld);
        benchmark::DoNotOptimize(beeld.constBits());
    }
}

void BM_TableViewScrollStap(benchmark::State& state)
{
    auto pagina = MaakPagina();
    QStandardItemModel model;
    auto tabel = MaakTabel(model, *pagina);
    QScrollBar* balk = tabel->verticalScrollBar();
    for (auto _ : state) {
        balk->setValue(balk->value() >= balk->maximum() ? 0 : balk->value() + 1);
        QCoreApplication::processEvents();
    }
}

// Times one entry from the first key to the finished repaint and splits it at four points: the
// keys, the check and transfer up to CalcPagina, the calculation, the way back to the screen, and
// the painting. The parts join without gaps, so the percentages add up to 100 apart from rounding.
void BM_KolomGridInvoer(benchmark::State& state)
{
    ScopedRecordingInteraction stil;
    auto pagina = MaakPagina();
    TKolomGrid* grid = pagina->grid;
    std::vector<double> totaal, typen, overdracht, calc, terug, teken;
    VerfTeller teller;
    long long oppervlak = 0, keer = 0;
    grid->viewport()->installEventFilter(&teller);
    int i = 0;
    for (auto _ : state) {
        // Going to the cell, with the scrolling and painting it causes, is preparation and stays
        // outside the library's time as well as outside t0 to t3.
        state.PauseTiming();
        // Visits rows 200 to 599 of column 3 once each in 400 iterations. The amounts there end in
        // ,03, so typing 1234,5 is a real change each time.
        grid->StuurNaarCel(3, 200 + (i++ % 400));
        QLineEdit* editor = grid->Editor();
        // With everything selected the first key replaces the old amount instead of adding to it.
        editor->selectAll();
        // The scroll to the cell is painted before the measurement starts.
        QCoreApplication::processEvents();
        // Reset after the preparing paint, so that only the repaint caused by the entry is
        // counted.
        teller.oppervlak = 0;
        teller.keer = 0;
        state.ResumeTiming();
        const auto t0 = Klok::now();
        Typ(editor, QStringLiteral("1234,5"));
        const auto t1 = Klok::now();
        Toets(editor, Qt::Key_Return);
        const auto t2 = Klok::now();
        // The repaint the screen would do: only what was marked changed.
        QCoreApplication::processEvents();
        const auto t3 = Klok::now();
        totaal.push_back(Ms(t0, t3));
        oppervlak += teller.oppervlak;
        keer += teller.keer;
        typen.push_back(Ms(t0, t1));
        // Relies on Enter running the calculation before sendEvent returns. If the cycle ran
        // later, calcBegin would still be that of an earlier entry and this difference would be
        // negative.
        overdracht.push_back(Ms(t1, pagina->stappen.calcBegin));
        calc.push_back(Ms(pagina->stappen.calcBegin, pagina->stappen.calcEinde));
        terug.push_back(Ms(pagina->stappen.calcEinde, t2));
        teken.push_back(Ms(t2, t3));
    }
    Percentielen(state, totaal);
    const auto som = [](const std::vector<double>& v) {
        double s = 0;
        for (double x : v)
            s += x;
        return s;
    };
    // The lower bound prevents a division by zero when nothing was measured.
    const double alles = std::max(som(totaal), 1e-9);
    state.counters["typen_%"] = 100 * som(typen) / alles;
    state.counters["check_overdracht_%"] = 100 * som(overdracht) / alles;
    state.counters["berekening_%"] = 100 * som(calc) / alles;
    state.counters["terug_naar_scherm_%"] = 100 * som(terug) / alles;
    state.counters["tekenen_%"] = 100 * som(teken) / alles;
    state.counters["geverfd_px_per_invoer"] = static_cast<double>(oppervlak) / std::max<std::size_t>(totaal.size(), 1);
    state.counters["verfbeurten_per_invoer"] = static_cast<double>(keer) / std::max<std::size_t>(totaal.size(), 1);
}

// The baseline: the same keys into a table view whose dataChanged handler totals the ten columns.
void BM_TableViewInvoer(benchmark::State& state)
{
    QWidget venster;
    auto* laag = new QVBoxLayout(&venster);
    QStandardItemModel model(Rijen, Kolommen);
    for (int r = 0; r < Rijen; ++r)
        for (int k = 0; k < Kolommen; ++k)
            model.setItem(r, k, new QStandardItem(k == 0 ? QStringLiteral("Regel %1").arg(r + 1)
                                                         : QString::number((r * 37 + k * 101) % 99999) + ",0"
                                                               + QString::number(k)));
    auto* tabel = new QTableView(&venster);
    tabel->setModel(&model);
    tabel->verticalHeader()->hide();
    laag->addWidget(tabel);
    std::vector<QLabel*> labels;
    for (int k = 0; k < Kolommen; ++k) {
        labels.push_back(new QLabel(&venster));
        laag->addWidget(labels.back());
    }
    // Each change reads all 9000 amounts back from their texts, since this model holds no numbers.
    // Connected after the model is filled, so filling it doesn't set off the totals.
    QObject::connect(&model, &QStandardItemModel::dataChanged, [&] {
        for (int k = 1; k < Kolommen; ++k) {
            double som = 0;
            for (int r = 0; r < Rijen; ++r)
                som += QLocale(QLocale::Dutch).toDouble(model.item(r, k)->text());
            labels[static_cast<std::size_t>(k)]->setText(QLocale(QLocale::Dutch).toString(som, 'f', 2));
        }
    });
    venster.resize(900, 700);
    venster.show();
    venster.activateWindow();
    tabel->setFocus();
    QCoreApplication::processEvents();
    std::vector<double> totaal;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The same column and the same run of 400 row numbers as in BM_KolomGridInvoer.
        const QModelIndex index = model.index(200 + (i++ % 400), 3);
        tabel->setCurrentIndex(index);
        tabel->edit(index);
        QCoreApplication::processEvents();
        QLineEdit* editor = nullptr;
        // The view makes its editor a child of the viewport. Editors from earlier rounds can still
        // be waiting for deletion there, hence the test for visibility.
        for (QLineEdit* kandidaat : tabel->viewport()->findChildren<QLineEdit*>())
            if (kandidaat->isVisible())
                editor = kandidaat;
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const auto t0 = Klok::now();
        if (editor) {
            editor->selectAll();
            Typ(editor, QStringLiteral("1234,5"));
            Toets(editor, Qt::Key_Return);
        }
        // The delegate commits after Enter through a queued call, so the commit, the totals and
        // the repaint all take place here and belong inside the time.
        QCoreApplication::processEvents();
        totaal.push_back(Ms(t0, Klok::now()));
    }
    Percentielen(state, totaal);
}

// Pastes a block and undoes it at once, so each round starts again from the original values.
void BM_KolomGridPlakEnOngedaan(benchmark::State& state)
{
    ScopedRecordingInteraction stil;
    auto pagina = MaakPagina();
    TKolomGrid* grid = pagina->grid;
    std::string tekst;
    for (int r = 0; r < Rijen; ++r) {
        tekst += "Geplakt " + std::to_string(r);
        for (int k = 1; k < Kolommen; ++k)
            tekst += "\t" + std::to_string(r * 10 + k) + ",25";
        tekst += "\r\n";
    }
    std::vector<double> plak, ongedaan;
    int verzoeken = 0, plakken = 0;
    for (auto _ : state) {
        // Row 1 is the first row under the titles, so the block starts at the first data row in
        // every round.
        grid->Model().FocusCell(0, 1, true);
        const int cycli = pagina->cycli;
        const auto t0 = Klok::now();
        grid->PlakBlok(tekst, true);
        const auto t1 = Klok::now();
        // Read before the undo, whose own calculations must not count as part of the paste.
        verzoeken += pagina->cycli - cycli;
        ++plakken;
        grid->MaakOngedaan();
        const auto t2 = Klok::now();
        plak.push_back(Ms(t0, t1));
        ongedaan.push_back(Ms(t1, t2));
    }
    std::sort(plak.begin(), plak.end());
    std::sort(ongedaan.begin(), ongedaan.end());
    // With the 5 iterations set below this is element 2, the exact middle.
    state.counters["plak_median_ms"] = plak[plak.size() / 2];
    state.counters["ongedaan_median_ms"] = ongedaan[ongedaan.size() / 2];
    state.counters["verzoeken_per_plak"] = static_cast<double>(verzoeken) / std::max(plakken, 1);
    // Looks at the bound variable rather than the cell, so it shows that the undo came through to
    // the page's data. Only the first name is compared, after the last round.
    state.counters["naam_na_ongedaan_ok"] = pagina->namen[0] == "Regel 1" ? 1 : 0;
}

} // namespace

BENCHMARK(BM_KolomGridPagina)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KolomGridScrollStap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableViewPagina)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableViewScrollStap)->Unit(benchmark::kMicrosecond);
// A fixed number, equal to the run of rows in the benchmark: no row is entered twice, and the
// table view gets just as many entries for its percentiles.
BENCHMARK(BM_KolomGridInvoer)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableViewInvoer)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KolomGridPlakEnOngedaan)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform on construction; the 0 lets a value from
    // the environment win.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Has to run while app exists, because the benchmarks create widgets.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
