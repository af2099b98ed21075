#pragma once

// The column definition of a column grid: a plain object (no widget) whose value kind decides which
// characters may be typed, how wide the column is, what bounds a number keeps and whether a currency sign is
// shown. The setters keep the fields consistent with the kind; TColData holds a grid's columns in order.

#include "forms/column_tie.h"
#include "foundation/value_kinds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace halvorin {

class TColObject {
public:
    // KolomNummer becomes the number of columns the grid holds now (0 without a grid).
    explicit TColObject(TKolomGrid* grid = nullptr);

    TKolomGrid* Grid() const { return grid_; }

    std::int16_t KolomNummer = 0;
    bool DisplayNul = false;
    std::string KopRegel;

    TvalType Validatie() const { return validatie_; }
    void SetValidatie(TvalType nieuw);
    std::uint8_t Decs() const { return decs_; }
    // Decimals are kept only for valPercExt, valPosExt and valExt.
    void SetDecs(std::uint8_t waarde);
    std::int16_t MaxKars() const { return maxKars_; }
    void SetMaxKars(std::int16_t waarde);
    std::int16_t MaxIntikLengte() const { return maxIntikLengte_; }
    void SetMaxIntikLengte(std::int16_t waarde);
    const std::string& SpecStr() const { return specStr_; }
    void SetSpecStr(const std::string& waarde);
    const std::string& MinValueStr() const { return minValueStr_; }
    void SetMinValueStr(const std::string& waarde);
    const std::string& MaxValueStr() const { return maxValueStr_; }
    void SetMaxValueStr(const std::string& waarde);
    long double MinValue() const { return minValue_; }
    long double MaxValue() const { return maxValue_; }
    bool Readonly() const { return readonly_; }
    void SetReadonly(bool waarde);
    TValutaDisp ValutaDisp() const { return valutaDisp_; }
    void SetValutaDisp(TValutaDisp waarde) { valutaDisp_ = waarde; }
    // Empty with vdGeen, the program-wide sign with vdNormaal, the column's own text with vdSpeciaal.
    std::string ValutaStr() const;
    // Trimmed of spaces and cut to three characters.
    void SetValutaStr(const std::string& waarde);

    // Widths in characters.
    int VeldLengte() const;
    int MaxInvoerLengte() const;
    int TekenKars() const;
    void SetTekenKars(int) {}
    int CelLengte() const;

private:
    void VeldLengteGewijzigd();

    TKolomGrid* grid_ = nullptr;
    std::uint8_t decs_ = 0;
    std::int16_t maxKars_ = 0;
    std::int16_t maxIntikLengte_ = 0;
    std::string maxValueStr_;
    std::string minValueStr_;
    long double maxValue_ = 2147483647.0L;
    long double minValue_ = -2147483647.0L;
    bool readonly_ = false;
    std::string specStr_;
    TvalType validatie_ = valInt;
    TValutaDisp valutaDisp_ = vdGeen;
    std::string valutaStr_;
};

// The columns of a grid in column order; a column deleted from the list is released.
class TColData {
public:
    int Count() const { return static_cast<int>(kolommen_.size()); }
    TColObject& operator[](int i) const { return *kolommen_.at(static_cast<std::size_t>(i)); }
    TColObject& Add(std::unique_ptr<TColObject> kolom);
    void Delete(int i);
    void Clear() { kolommen_.clear(); }

private:
    std::vector<std::unique_ptr<TColObject>> kolommen_;
};

} // namespace halvorin
