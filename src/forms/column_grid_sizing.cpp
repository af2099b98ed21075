// The column grid sizes itself from its columns: each column is as wide as a sample of its kind (or its
// heading) plus the lines and margins, the grid as wide as its shown columns and as high as its shown rows,
// and the controls that a screen tied to a column are placed under it.

#include "forms/column_grid.h"

#include "foundation/str_types.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>

#include <stdexcept>

namespace halvorin {

namespace {

bool IsHeelOfBedragSoort(TvalType soort)
{
    return soort >= valPosInt && soort <= valInt64;
}

// The text whose width in the grid's font is a column's width.
QString Voorbeeld(const TColObject& kolom)
{
    const int tekens = std::max(kolom.TekenKars(), 0);
    switch (kolom.Validatie()) {
    case val1KarStr: return QStringLiteral("W");
    case valJN: return QStringLiteral("Nee");
    case valTekst:
    case valTekstMetAcc: return QString(tekens, QLatin1Char('x'));
    case valPeriode: return QStringLiteral("00/00-00/00");
    case valDatum: return QStringLiteral("00-00-00");
    case valDatumEE: return QStringLiteral("00/00/0000");
    case valJaarStr: return QStringLiteral("-0000");
    case valJaarInt: return QStringLiteral("-9999");
    default: return QLatin1Char('-') + QString(tekens, QLatin1Char('9'));
    }
}

} // namespace

void TKolomGrid::ZetKopRegels()
{
    if (Model().FixedRows() <= 0)
        return;
    for (int k = 0; k < KolomCount(); ++k) {
        const TColObject& kolom = Kolom(k);
        std::string kop = Trim(kolom.KopRegel);
        // Headings of numbers stand right, over the numbers.
        if (IsHeelOfBedragSoort(kolom.Validatie())) {
            const auto breedte = static_cast<std::size_t>(std::max(kolom.TekenKars() + 1, 0));
            if (kop.size() < breedte)
                kop.insert(0, breedte - kop.size(), ' ');
        }
        SetCells(k, 0, kop);
    }
}

void TKolomGrid::SetSizeGridGoed()
{
    if (bezigMetMaat_)
        return;
    bezigMetMaat_ = true;
    struct Herstel {
        bool& vlag;
        ~Herstel() { vlag = false; }
    } herstel{bezigMetMaat_};
    try {
        PasKolommenAan();
        ZetKopRegels();
        const int lijn = Model().EffectieveLijnBreedteKolom();
        const int lijnRij = Model().EffectieveLijnBreedteRij();
        int x = Model().KolomCountShow() > 0 ? lijn : 0;
        const QFontMetrics maat(font());
        const QFontMetrics kopMaat(FixedFont());
        std::vector<int> breedtes;
        for (int k = 0; k < KolomCount(); ++k) {
            const TColObject& kolom = Kolom(k);
            if (kolom.Validatie() >= kAantalValTypes)
                throw std::runtime_error("Onbekende validatie in SetSizeGridGoed");
            int breedte = maat.horizontalAdvance(Voorbeeld(kolom));
            if (const std::string kop = Trim(kolom.KopRegel); !kop.empty())
                breedte = std::max(breedte, kopMaat.horizontalAdvance(NaarQString(kop)));
            breedte += 2 * (lijn + textMarge_);
            if (HeeftCelKnop(k, Model().FixedRows()))
                breedte += CelKnopMaat();
            breedtes.push_back(breedte);
        }
        for (int k = 0; k < KolomCount(); ++k) {
            Model().ZetColWidth(k, breedtes[static_cast<std::size_t>(k)]);
            if (k < Model().KolomCountShow()) {
                AlignCalcLabels(k, geometry().x() + x, breedtes[static_cast<std::size_t>(k)]);
                x += breedtes[static_cast<std::size_t>(k)] + lijn;
            }
        }
        int hoogte = lijnRij * (Model().ShownRowCount() + 1) + 1;
        for (int r = 0; r < Model().ShownRowCount() && r < Model().RowCount(); ++r)
            hoogte += Model().RowHeight(r);
        PasScrollBarsAan();
        const int balk = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const TScrollStyle balken = ScrollBars();
        int breedte = x + 2 * frameWidth();
        hoogte += 2 * frameWidth();
        if (balken == TScrollStyle::ssVertical || balken == TScrollStyle::ssBoth)
            breedte += balk;
        if (balken == TScrollStyle::ssHorizontal || balken == TScrollStyle::ssBoth)
            hoogte += balk;
        if (minimumSize() == maximumSize()) {
            // A grid that a screen built at the fixed size of its columns and shown rows keeps that rule at every
            // character size: its cells grow with the characters, and so does the grid, so that no value is cut
            // off at its edge.
            int vast = 2 * frameWidth();
            for (int k = 0; k < KolomCount(); ++k)
                vast += Model().ColWidth(k) + Model().GridLineWidth();
            int vastHoogte = 2 * frameWidth();
            for (int r = 0; r < Model().ShownRowCount() && r < Model().RowCount(); ++r)
                vastHoogte += Model().RowHeight(r) + Model().GridLineWidth();
            if (balken == TScrollStyle::ssVertical || balken == TScrollStyle::ssBoth)
                vast += verticalScrollBar()->sizeHint().width();
            setFixedSize(vast, vastHoogte);
        } else {
            resize(breedte, hoogte);
        }
    } catch (const std::exception& fout) {
        MessageDialog(std::string("Fout in SetSizeGridGoed:\n\r") + fout.what(), mtError, mbOKAlleen, 0);
    }
}

void TKolomGrid::AlignCalcLabels(int kolom, int links, int breedte)
{
    QWidget* ouder = parentWidget();
    if (!ouder)
        return;
    try {
        const TColObject& def = Kolom(kolom);
        TKolomPlaatsing plaats;
        plaats.Soort = def.Validatie();
        plaats.VeldLengte = def.VeldLengte();
        plaats.ValutaDisp = def.ValutaDisp();
        plaats.ValutaStr = def.ValutaStr();
        plaats.Decs = def.Decs();
        plaats.Font = font();
        plaats.Links = links;
        plaats.Breedte = breedte - Model().EffectieveLijnBreedteKolom();
        plaats.KolomBreedte = breedte;
        plaats.TextMarge = textMarge_;
        for (QObject* kind : ouder->children()) {
            auto* gebonden = dynamic_cast<TKolomGebonden*>(kind);
            if (gebonden && gebonden->KolomGrid() == this && gebonden->KolomNr() == kolom)
                gebonden->PlaatsOnderKolom(plaats);
        }
    } catch (const std::exception& fout) {
        MessageDialog(std::string("Fout in AlignCalcLabels:\r\n") + fout.what(), mtError, mbOKAlleen, 0);
    }
}

} // namespace halvorin
