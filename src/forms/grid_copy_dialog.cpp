#include "forms/grid_copy_dialog.h"

#include "forms/column_grid.h"
#include "forms/column_grid_rules.h"
#include "forms/house_fonts.h"
#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QWidget>

namespace halvorin {

namespace {

constexpr int kPaneelHoogte = 41;
constexpr int kRand = 4;
constexpr std::size_t kMaxTekst = 255;

std::string Kort(std::string tekst)
{
    if (tekst.size() > kMaxTekst)
        tekst.resize(kMaxTekst);
    return tekst;
}

} // namespace

TGridCopyDlg::TGridCopyDlg(QWidget* eigenaar) : QDialog(eigenaar)
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Bewerken meerdere cellen"));
    grid1_ = new QTableWidget(this);
    grid1_->setObjectName(QStringLiteral("Grid1"));
    grid1_->horizontalHeader()->hide();
    grid1_->verticalHeader()->hide();
    grid1_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid1_->setFrameShape(QFrame::NoFrame);
    // The columns have the grid's widths: no padding and no elision, so a cell shows what the grid shows.
    grid1_->setTextElideMode(Qt::ElideNone);
    grid1_->setWordWrap(false);
    grid1_->setStyleSheet(QStringLiteral("QTableWidget::item { padding: 0px 2px; }"));
    grid1_->installEventFilter(this);
    grid1_->move(kRand, kRand);

    auto* paneel = new QWidget(this);
    paneel->setObjectName(QStringLiteral("Panel1"));
    auto* laag = new QHBoxLayout(paneel);
    QFont vet = HuisFont("Arial", 9);
    vet.setBold(true);
    const struct {
        const char* naam;
        const char* caption;
        int resultaat;
    } knoppen[] = {{"btnKopieren", "Kopi\xEBren", QDialog::Accepted},
                   {"btnWissen", "Wissen", ResultaatJa},
                   {"btnKnippen", "Knippen", ResultaatJa},
                   {"btnAnnuleren", "Annuleren", QDialog::Rejected}};
    laag->addStretch();
    for (const auto& k : knoppen) {
        auto* knop = new QPushButton(NaarQString(k.caption), paneel);
        knop->setObjectName(QString::fromLatin1(k.naam));
        knop->setFont(vet);
        knop->setAutoDefault(false);
        const int resultaat = k.resultaat;
        const bool kopieer = resultaat == QDialog::Accepted || std::string(k.naam) == "btnKnippen";
        connect(knop, &QPushButton::clicked, this, [this, resultaat, kopieer] {
            if (kopieer)
                KopieerSelectie();
            done(resultaat);
        });
        if (resultaat == QDialog::Accepted)
            knop->setDefault(true);
        laag->addWidget(knop);
    }
    laag->addStretch();
    paneel->setFixedHeight(kPaneelHoogte);
    resize(460, 140);
}

void TGridCopyDlg::Vul(TKolomGrid& grid)
{
    const THlvGridModel& model = grid.Model();
    grid1_->setFont(grid.font());
    grid1_->setRowCount(model.RowCount());
    grid1_->setColumnCount(model.KolomCount());
    kolommen_ = model.KolomCount();
    grid1_->setShowGrid(true);
    grid2_.assign(static_cast<std::size_t>(model.RowCount()),
                  std::vector<std::string>(static_cast<std::size_t>(model.KolomCount())));
    const TGridCoord huidig = model.Current();
    QLineEdit* editor = grid.Editor();
    const bool editorZichtbaar = editor && editor->isVisible();
    const QColor vast = grid.FixedColor();
    for (int k = 0; k < model.KolomCount(); ++k)
        grid1_->setColumnWidth(k, model.ColWidth(k) + model.EffectieveLijnBreedteKolom());
    for (int r = 0; r < model.RowCount(); ++r) {
        grid1_->setRowHeight(r, model.RowHeight(r) + model.EffectieveLijnBreedteRij());
        for (int k = 0; k < model.KolomCount(); ++k) {
            std::string tonen, bewerken;
            if (editorZichtbaar && huidig == TGridCoord{k, r}) {
                bewerken = VanQString(editor->text());
                // A value the cell refuses (past its range or width) shows as typed: the cell's number format
                // has no room for it and would group only part of its digits.
                std::string melding;
                tonen = ValideerCel(StripString(bewerken, grid.Kolom(k)), grid.Kolom(k), melding) == 0
                            ? grid.Weergave(bewerken, k)
                            : bewerken;
            } else {
                tonen = grid.GetCells(k, r);
                bewerken = StripString(tonen, grid.Kolom(k));
            }
            // The display text's padding is for the grid's own painting; the item aligns by itself.
            auto* item = new QTableWidgetItem(NaarQString(Kort(tonen)).trimmed());
            const TvalType soort = grid.Kolom(k).Validatie();
            const bool getal = soort >= valJaarInt && soort <= valInt64;
            item->setTextAlignment((getal ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            if (k < model.FixedCols() || r < model.FixedRows()) {
                item->setBackground(vast);
                item->setFlags(Qt::ItemIsEnabled);
            }
            grid1_->setItem(r, k, item);
            grid2_[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] = Kort(bewerken);
        }
    }
    if (huidig.X >= 0 && huidig.Y >= 0)
        grid1_->setCurrentCell(huidig.Y, huidig.X);
    const QScrollBar* vBalk = grid.verticalScrollBar();
    const QScrollBar* hBalk = grid.horizontalScrollBar();
    grid1_->setVerticalScrollBarPolicy(vBalk && vBalk->isVisible() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    grid1_->setHorizontalScrollBarPolicy(hBalk && hBalk->isVisible() ? Qt::ScrollBarAlwaysOn
                                                                     : Qt::ScrollBarAlwaysOff);
    grid1_->resize(grid.width() + 1, grid.height() + 1);
    const int breedte = std::max(grid1_->width() + 2 * kRand, 460);
    const int hoogte = grid1_->height() + kPaneelHoogte + 2 * kRand;
    if (QWidget* paneel = findChild<QWidget*>(QStringLiteral("Panel1")))
        paneel->setGeometry(0, hoogte - kPaneelHoogte, breedte, kPaneelHoogte);
    // The visible grid lies exactly over the column grid on the screen.
    const QPoint links = grid.mapToGlobal(QPoint(0, 0)) - QPoint(kRand, kRand);
    setGeometry(links.x(), links.y(), breedte, hoogte);
    setFixedSize(breedte, hoogte);
}

const std::string& TGridCopyDlg::Grid2(int kolom, int rij) const
{
    return grid2_.at(static_cast<std::size_t>(rij)).at(static_cast<std::size_t>(kolom));
}

TGridRect TGridCopyDlg::Selectie() const
{
    const QList<QTableWidgetSelectionRange> bereiken = grid1_->selectedRanges();
    if (bereiken.isEmpty()) {
        const int r = std::max(grid1_->currentRow(), 0), k = std::max(grid1_->currentColumn(), 0);
        return {k, r, k, r};
    }
    const QTableWidgetSelectionRange& b = bereiken.first();
    return {b.leftColumn(), b.topRow(), b.rightColumn(), b.bottomRow()};
}

void TGridCopyDlg::KopieerSelectie()
{
    const TGridRect blok = Selectie();
    std::string tekst;
    for (int r = blok.Top; r <= blok.Bottom; ++r) {
        for (int k = blok.Left; k <= blok.Right; ++k) {
            if (k > blok.Left)
                tekst += '\t';
            tekst += Grid2(k, r);
        }
        tekst += "\r\n";
    }
    QApplication::clipboard()->setText(NaarQString(tekst));
}

bool TGridCopyDlg::eventFilter(QObject* object, QEvent* e)
{
    if (object == grid1_ && e->type() == QEvent::KeyPress) {
        auto* toets = static_cast<QKeyEvent*>(e);
        const bool ctrl = toets->modifiers().testFlag(Qt::ControlModifier);
        if (toets->key() == Qt::Key_Delete && !ctrl) {
            done(ResultaatJa);
            return true;
        }
        if (toets->matches(QKeySequence::Paste)) {
            done(ResultaatPlak);
            return true;
        }
        if (ctrl && (toets->key() == Qt::Key_C || toets->key() == Qt::Key_X)) {
            KopieerSelectie();
            done(toets->key() == Qt::Key_C ? QDialog::Accepted : ResultaatJa);
            return true;
        }
    }
    return QDialog::eventFilter(object, e);
}

} // namespace halvorin
