#pragma once

namespace halvorin {

class THlvWriter;
class THlvReader;

// The VAT position at the end of the book year: debt and receivable from the balance sheet, the parts of
// the balance owed that belong to earlier book years, and the derived part of the current book year.
class TBtwSchuldSpec {
public:
    long double OBBoekjaarMinus1 = 0;
    long double OBOudereBoekjaren = 0;
    long double Schuld = 0;
    long double Vordering = 0;
    long double OBBoekjaar = 0;

    void Clear();
    void Assign(const TBtwSchuldSpec& source);
    // OBBoekjaar is derived and not looked at.
    bool IsEmpty() const;
    bool IsFilled() const { return !IsEmpty(); }
    void Bereken(long double vordering, long double schuld);
    bool WriteData(THlvWriter& writer) const;
    bool ReadData(THlvReader& reader);
    void VulTestWaarden();
};

} // namespace halvorin
