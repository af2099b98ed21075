#include "filing/xbrl_verifier.h"

#include "foundation/str_types.h"

#include <cstring>

namespace halvorin {

bool TTaxData::Verify(int element, std::string_view value)
{
    const int typeIndex = DataTypeIndex(element);
    if (typeIndex == 0)
        return true;
    TDataTypeRec record;
    DataTypeRecord(typeIndex, record);
    // A message must say which element it is about; the element's name stands in for a missing label.
    std::string_view label = ElementLabel(element);
    if (label.empty())
        label = ElementName(element);
    TVerifier verifier(record, this);
    return verifier.Verify(value, label);
}

TVerifier::TVerifier(const TDataTypeRec& dataType, TTaxData* party) : dataType_(dataType), party_(party) {}

void TVerifier::Info(const std::string& text)
{
    if (party_)
        party_->AddMessage(0, label_ + ": " + text);
}

void TVerifier::Error(const std::string& text)
{
    if (party_)
        party_->AddMessage(1, "Bij " + label_ + ": " + text);
}

void TVerifier::NumericCheck(std::string_view value, int fixedLength, bool negativesAllowed)
{
    const std::string shown = Trim(value);
    std::string_view digits = shown;
    if (digits.empty())
        return;
    if (digits.front() == '-') {
        digits.remove_prefix(1);
        if (!negativesAllowed) {
            Info("Bedrag [" + shown + "] mag niet negatief zijn.");
            return;
        }
    }
    if (fixedLength != 0 && static_cast<int>(value.size()) != fixedLength)
        Error("Tekst lengte van [" + shown + "] is niet " + std::to_string(fixedLength));
    for (char c : digits)
        if (c < '0' || c > '9') {
            Info("Bedrag [" + shown + "] mag alleen cijfer bevatten.");
            break;
        }
}

void TVerifier::LengthCheck(std::string_view value, int n, bool exact)
{
    if (value.empty() || n == 0)
        return;
    const int length = static_cast<int>(value.size());
    if (exact && length != n)
        Info("De tekst lengte van [" + std::string(value) + "] is niet " + std::to_string(n));
    else if (!exact && length > n)
        Info("De tekst lengte van [" + std::string(value) + "] is langer dan " + std::to_string(n));
}

void TVerifier::GeneralTextCheck(std::string_view value)
{
    const int maximum = dataType_.MaxLength;
    const int fixed = dataType_.FixedLength;
    if (dataType_.MinLength == 0 && maximum == 0 && fixed == 0)
        return;
    std::string checked(value);
    if (maximum > 0 && static_cast<int>(checked.size()) > maximum) {
        const std::string cut = checked.substr(0, static_cast<std::size_t>(maximum));
        Error("Tekst " + checked + " moet worden afgekort tot bijv. " + cut);
        checked = cut;
    }
    if (fixed != 0 && static_cast<int>(checked.size()) != fixed)
        Error("Tekst lengte van " + checked + " is niet " + std::to_string(fixed));
}

bool TVerifier::Verify(std::string_view value, std::string_view label)
{
    label_ = std::string(label);
    const std::string_view type = dataType_.TypeName ? dataType_.TypeName : "";
    auto is = [&](const char* name) { return type == name; };
    switch (dataType_.DataKind) {
    case dkText:
        // The type names are matched exactly, case and all.
        if (is("gYearItemType")) NumericCheck(value, 4, false);
        else if (is("test11ItemType")) NumericCheck(value, 9, true);
        else if (is("nonNegativeInteger3FItemType")) NumericCheck(value, 3, true);
        else if (is("nonNegativeInteger6FItemType")) NumericCheck(value, 6, true);
        else if (is("taxReturnItemType")) LengthCheck(value, 2, true);
        else if (is("OwnHousePrincipalResidenceUsageSpecialSituationItemType")) LengthCheck(value, 1, true);
        else if (is("ISOcountrycodeForSavingsTaxItemType")) LengthCheck(value, 3, true);
        else if (is("ISOcountrycodeECMemberStatesItemType") || is("isoCountrycodeECMemberStatesItemType")) {}
        else if (is("nlzipItemType")) LengthCheck(value, 6, true);
        else if (is("ISO_CountryCode_3166_3ItemType")) LengthCheck(value, 3, true);
        else if (is("astring3FItemType")) LengthCheck(value, 3, true);
        else if (is("astring1ItemType")) LengthCheck(value, 1, true);
        else if (is("TaxReturnTaxNameItemType")) NumericCheck(value, 1, true);
        else if (is("MediaCodeItemType")) LengthCheck(value, 1, true);
        else if (is("IsoCountryCodes3CharactersItemType")) LengthCheck(value, 3, true);
        else if (is("NotificationNumberItemType")) LengthCheck(value, 8, true);
        else if (is("trainingItemType")) {}
        else if (is("aCAPITALstring4FItemType")) LengthCheck(value, 4, true);
        else if (is("MessageReferenceSupplierVATItemType") || is("messageReferenceSupplierVATItemType"))
            LengthCheck(value, 11, true);
        else if (is("anstring14VItemType")) LengthCheck(value, 14, false);
        else if (is("contactItemType")) LengthCheck(value, 3, false);
        else if (is("donorRelationCodeItemType")) NumericCheck(value, 3, true);
        else if (is("vatIdentificationNumberItemType") || is("stringItemType")) {}
        else GeneralTextCheck(value);
        break;
    case dkMonetary:
    case dkInteger:
        if (type.find("nonNegative") != std::string_view::npos)
            NumericCheck(Trim(value), 0, false);
        break;
    default:
        break;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------

TBedr_Custom::TBedr_Custom() { TableKind = 1; }

int TBedr_Custom::RowIndex(int element) const { return VpbElement(element).Index; }
std::string_view TBedr_Custom::ElementName(int element) const { return VpbElement(element).Name; }
std::string_view TBedr_Custom::ElementLabel(int element) const { return VpbElement(element).Label; }
int TBedr_Custom::DataKind(int element) const { return VpbElement(element).DataKind; }
int TBedr_Custom::DataTypeIndex(int element) const { return VpbElement(element).DataType; }
void TBedr_Custom::DataTypeRecord(int typeIndex, TDataTypeRec& record) const { record = VpbDataType(typeIndex); }
bool TBedr_Custom::IsInstant(int element) const { return VpbElement(element).Instant == 1; }
bool TBedr_Custom::AlwaysWritten(int element) const { return VpbElement(element).AlwaysWritten == 1; }
int TBedr_Custom::ParentTuple(int element) const { return VpbElement(element).Parent; }
std::string_view TBedr_Custom::CubeLetters(int element) const { return VpbElement(element).CubeLetters; }
int TBedr_Custom::MaxOccurrences(int element) const { return VpbElement(element).MaxOccurrences; }
int TBedr_Custom::Position(int element) const { return VpbElement(element).Position; }

} // namespace halvorin
