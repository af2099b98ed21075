#include "forms/column_definition.h"

#include "foundation/date_routines.h"
#include "foundation/float_routines.h"
#include "foundation/str_types.h"

#include <algorithm>
#include <stdexcept>

namespace halvorin {

namespace {

bool IsVasteBreedte(TvalType s)
{
    return s == val1KarStr || s == valJN || s == valPeriode || s == valDatumEE || s == valJaarStr || s == valJaarInt;
}

bool IsTekstGroep(TvalType s)
{
    return s == valTekst || s == valDatum || s == valTekstMetAcc;
}

bool IsGetalGroep(TvalType s)
{
    return s == valPosInt || s == valInt || s == valPercExt || s == valPosExt || s == valExt || s == valPosInt64
           || s == valInt64;
}

bool IsJaar(TvalType s)
{
    return s == valJaarStr || s == valJaarInt;
}

bool IsBegrensd(TvalType s)
{
    return IsJaar(s) || IsGetalGroep(s) || IsDatumSoort(s);
}

// A date column's bounds are day numbers: by default the years a year column takes (1890 to 2090), so that a
// date a return can never hold (a year typed as 3005) is refused as a year is. A bound text is a date
// ("ddmmjjjj", "dd/mm/jjjj"); another text leaves the bound in force.
int32_t DatumGrens(const std::string& tekst)
{
    const std::string cijfers = DatumNaarOpslag(tekst, valDatumEE);
    return cijfers.empty() ? 0 : DatumTekstNaarDagnummer(cijfers);
}

long double EersteDatum()
{
    return DatumTekstNaarDagnummer("01011890");
}

long double LaatsteDatum()
{
    return DatumTekstNaarDagnummer("31122090");
}

bool IsTekstInvoer(TvalType s)
{
    return s == valTekst || s == valTekstMetAcc;
}

bool HoudtSpecStr(TvalType s)
{
    return s <= valJaarStr || s == valTekstMetAcc;
}

bool HoudtDecimalen(TvalType s)
{
    return s == valPercExt || s == valPosExt || s == valExt;
}

std::string Negens(int aantal)
{
    return std::string(static_cast<std::size_t>(std::max(aantal, 0)), '9');
}

constexpr long double kMaxInt32 = 2147483647.0L;
constexpr long double kMaxInt64 = 9223372036854775807.0L;

} // namespace

TColObject::TColObject(TKolomGridBand* grid) : grid_(grid)
{
    if (grid)
        KolomNummer = static_cast<std::int16_t>(grid->KolomCount());
}

void TColObject::SetValidatie(TvalType nieuw)
{
    if (nieuw == validatie_)
        return;
    const TvalType oud = validatie_;
    if (!HoudtSpecStr(nieuw))
        specStr_.clear();
    if (!((IsTekstGroep(oud) && IsTekstGroep(nieuw)) || (IsGetalGroep(oud) && IsGetalGroep(nieuw))))
        maxKars_ = 0;
    if (!IsTekstInvoer(nieuw))
        maxIntikLengte_ = 0;
    if (!HoudtDecimalen(nieuw))
        decs_ = 0;
    if (!(nieuw == valJaarInt || IsGetalGroep(nieuw))) {
        minValueStr_.clear();
        maxValueStr_.clear();
        minValue_ = 0;
        maxValue_ = 0;
        valutaStr_.clear();
        valutaDisp_ = vdGeen;
        DisplayNul = false;
    }
    validatie_ = nieuw;
    // Empty bound texts install the defaults of the new kind.
    if (minValueStr_.empty())
        SetMinValueStr("");
    if (maxValueStr_.empty())
        SetMaxValueStr("");
    if (maxIntikLengte_ <= VeldLengte())
        maxIntikLengte_ = 0;
}

void TColObject::SetDecs(std::uint8_t waarde)
{
    decs_ = HoudtDecimalen(validatie_) ? waarde : 0;
}

void TColObject::SetMaxKars(std::int16_t waarde)
{
    if (IsVasteBreedte(validatie_))
        waarde = 0;
    if (waarde == maxKars_)
        return;
    maxKars_ = waarde;
    VeldLengteGewijzigd();
}

void TColObject::VeldLengteGewijzigd()
{
    // The default bounds depend on the width.
    const std::string min = minValueStr_;
    const std::string max = maxValueStr_;
    SetMinValueStr(min);
    SetMaxValueStr(max);
    if (maxIntikLengte_ <= VeldLengte())
        maxIntikLengte_ = 0;
}

void TColObject::SetMaxIntikLengte(std::int16_t waarde)
{
    maxIntikLengte_ = IsTekstInvoer(validatie_) && waarde > VeldLengte() ? waarde : 0;
}

void TColObject::SetSpecStr(const std::string& waarde)
{
    specStr_ = HoudtSpecStr(validatie_) ? waarde : std::string();
}

void TColObject::SetMinValueStr(const std::string& waarde)
{
    if (!IsBegrensd(validatie_))
        return;
    const std::string tekst = TrimSpaties(waarde);
    if (IsDatumSoort(validatie_)) {
        const int32_t grens = tekst.empty() ? 0 : DatumGrens(tekst);
        if (tekst.empty() || grens != 0) {
            minValueStr_ = tekst;
            minValue_ = std::max(tekst.empty() ? EersteDatum() : static_cast<long double>(grens), EersteDatum());
        }
        return;
    }
    if (!tekst.empty()) {
        try {
            minValue_ = StrToFloatNL(tekst);
            minValueStr_ = tekst;
        } catch (const std::exception&) {
            // Not a number: the bound in force stays (at run time nothing is shown).
        }
    } else {
        minValueStr_.clear();
        if (IsJaar(validatie_))
            minValue_ = 1890;
        else if (validatie_ == valPosInt || validatie_ == valPercExt || validatie_ == valPosExt
                 || validatie_ == valPosInt64)
            minValue_ = 0;
        else
            minValue_ = StrToFloatNL("-" + Negens(VeldLengte()));
    }
    if (IsJaar(validatie_))
        minValue_ = std::max(minValue_, 1890.0L);
    else if (validatie_ == valPosInt || validatie_ == valPosExt || validatie_ == valPosInt64)
        minValue_ = std::max(minValue_, 0.0L);
    else if (validatie_ == valInt)
        minValue_ = std::max(minValue_, -kMaxInt32);
    else if (validatie_ == valInt64)
        minValue_ = std::max(minValue_, -kMaxInt64);
}

void TColObject::SetMaxValueStr(const std::string& waarde)
{
    if (!IsBegrensd(validatie_))
        return;
    const std::string tekst = TrimSpaties(waarde);
    if (IsDatumSoort(validatie_)) {
        const int32_t grens = tekst.empty() ? 0 : DatumGrens(tekst);
        if (tekst.empty() || grens != 0) {
            maxValueStr_ = tekst;
            maxValue_ = std::min(tekst.empty() ? LaatsteDatum() : static_cast<long double>(grens), LaatsteDatum());
        }
        return;
    }
    if (!tekst.empty()) {
        if (tekst != maxValueStr_) {
            try {
                maxValue_ = StrToFloatNL(tekst);
                maxValueStr_ = tekst;
            } catch (const std::exception&) {
                // Not a number: the bound in force stays.
            }
        }
    } else {
        maxValueStr_.clear();
        if (IsJaar(validatie_))
            maxValue_ = 2090;
        else if (validatie_ == valPercExt)
            maxValue_ = 100;
        else
            maxValue_ = StrToFloatNL(Negens(std::min(VeldLengte(), 18)));
    }
    if (IsJaar(validatie_))
        maxValue_ = std::min(maxValue_, 2090.0L);
    else if (validatie_ == valPosInt || validatie_ == valInt)
        maxValue_ = std::min(maxValue_, kMaxInt32);
    else if (validatie_ == valPosInt64 || validatie_ == valInt64)
        maxValue_ = std::min(maxValue_, kMaxInt64);
}

void TColObject::SetReadonly(bool waarde)
{
    if (waarde == readonly_)
        return;
    readonly_ = waarde;
    if (grid_) {
        grid_->ZetKolomTabStop(KolomNummer, !waarde);
        grid_->ControleerAlleenLezen();
        grid_->Herteken();
    }
}

std::string TColObject::ValutaStr() const
{
    switch (valutaDisp_) {
    case vdNormaal: return ValutaTeken;
    case vdSpeciaal: return valutaStr_;
    default: return {};
    }
}

void TColObject::SetValutaStr(const std::string& waarde)
{
    if (waarde == valutaStr_)
        return;
    valutaStr_ = TrimSpaties(waarde).substr(0, 3);
}

int TColObject::VeldLengte() const
{
    return StandaardBreedte(maxKars_, validatie_);
}

int TColObject::MaxInvoerLengte() const
{
    return std::max(VeldLengte(), static_cast<int>(maxIntikLengte_));
}

int TColObject::TekenKars() const
{
    const int breedte = BreedteMetScheiding(validatie_, valutaDisp_ != vdGeen, ValutaStr(), VeldLengte(), decs_);
    return std::max(breedte, static_cast<int>(KopRegel.size()) - 1);
}

int TColObject::CelLengte() const
{
    return std::max(TekenKars(), MaxInvoerLengte());
}

TColObject& TColData::Add(std::unique_ptr<TColObject> kolom)
{
    kolommen_.push_back(std::move(kolom));
    return *kolommen_.back();
}

void TColData::Delete(int i)
{
    if (i < 0 || i >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(i) + ")");
    kolommen_.erase(kolommen_.begin() + i);
}

} // namespace halvorin
