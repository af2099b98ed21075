#pragma once

// The fact verifier: a value checked against its item type before the fact is written, problems reported as
// messages of the party (the fact is always written). And the party data bound to the VPB element table.

#include "filing/xbrl_instance.h"

#include <string_view>

namespace halvorin {

class TVerifier : public TObject {
public:
    TVerifier(const TDataTypeRec& dataType, TTaxData* party);
    // Adds messages for what does not fit the type; always true.
    bool Verify(std::string_view value, std::string_view label);

private:
    void Info(const std::string& text);
    void Error(const std::string& text);
    void NumericCheck(std::string_view value, int fixedLength, bool negativesAllowed);
    void LengthCheck(std::string_view value, int n, bool exact);
    void GeneralTextCheck(std::string_view value);

    TDataTypeRec dataType_;
    TTaxData* party_;
    std::string label_;
};

// The party data of a VPB party: the accessors read the VPB element table; an index outside it raises
// RangeError.
class TBedr_Custom : public TTaxData {
public:
    TBedr_Custom();
    int RowIndex(int element) const override;
    std::string_view ElementName(int element) const override;
    std::string_view ElementLabel(int element) const override;
    int DataKind(int element) const override;
    int DataTypeIndex(int element) const override;
    void DataTypeRecord(int typeIndex, TDataTypeRec& record) const override;
    bool IsInstant(int element) const override;
    bool AlwaysWritten(int element) const override;
    int ParentTuple(int element) const override;
    std::string_view CubeLetters(int element) const override;
    int MaxOccurrences(int element) const override;
    int Position(int element) const override;
};

} // namespace halvorin
