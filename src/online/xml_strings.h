#pragma once

// TXMLstrings: a small line-oriented XML writer. The document is a list of lines, one element per line,
// with a stack of open elements. Every value has a kind that converts and checks it before it is written;
// a value that fails is recorded in the error report instead, and a document with any error is never
// saved. A subclass writes the body in BuildContent; the caller sets Encoding and calls MakeXml.

#include "foundation/string_list.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace halvorin {

enum TXmlValueKind : std::uint32_t {
    xkString = 0x80000002,
    xkBoolean = 0x80000003,
    xkDecimal = 0x80000004,
    xkDateTime = 0x8000000C,
    xkTime = 0x8000000D,
    xkDate = 0x8000000E,
    xkDatePartial = 0x8000000F,
    xkYearMonth = 0x80000015,
    xkYear = 0x80000016,
    xkMonthDay = 0x80000017,
    xkDay = 0x80000018,
    xkMonth = 0x80000019,
    xkInteger = 0x80000033,
    xkNonNegative = 0x80000034,
};

// Raised by a conversion or check; the writer records it in the error report.
class EXmlWaarde : public EHlvFouten {
public:
    using EHlvFouten::EHlvFouten;
};

// "<name>", "</name>", "<name />" and begin tag + escaped value + end tag.
std::string XmlBeginTag(std::string_view name);
std::string XmlEndTag(std::string_view name);
std::string XmlEmptyTag(std::string_view name);
std::string XmlElement(std::string_view name, std::string_view value);
// "&" (unless it starts an entity already present), "<" and ">" escaped; with escapeQuotes also the
// apostrophe and the double quote.
std::string XmlText(std::string_view value, bool escapeQuotes);

class TXMLstrings : public TStringList {
public:
    TXMLstrings();
    ~TXMLstrings() override;

    TStringList Errors;
    TStringList Tags;
    bool HasErrors = false;
    double Created = 0;
    bool ShowErrors = true;
    // 0: ISO-8859-1, 1: UTF-8 with accents removed from values, other: no declaration (written as UTF-8).
    int Encoding = 0;

    virtual void FloatToXml(TXmlValueKind kind, std::string& text, long double value);
    virtual void IntToXml(std::int64_t value, TXmlValueKind kind, std::string& text);
    virtual void ConvertValue(const std::string& value, TXmlValueKind kind, std::string& text);
    virtual void ValueRules(TXmlValueKind kind, int& maxLength, std::string& allowed, int& exactLength);
    virtual void BuildContent() = 0;
    virtual void OpenTag(const std::string& name, const std::string& attributes = {});
    virtual void WriteElement(const std::string& name, const std::string& value, bool writeEmpty,
                              bool required, TXmlValueKind kind);

    // Builds the document and saves it when a file name is given; false when anything failed (nothing
    // is written then).
    bool MakeXml(const std::string& fileName);

    void WriteText(const std::string& name, const std::string& value, bool required = false,
                   TXmlValueKind kind = xkString);
    void WriteInt(const std::string& name, std::int64_t value, bool writeEmpty, bool required,
                  TXmlValueKind kind = xkInteger);
    void WriteFloat(const std::string& name, TXmlValueKind kind, bool writeEmpty, bool required,
                    long double value);
    bool WriteGroup(const std::string& name, const std::string& attributes, const std::function<void()>& content);
    bool CloseTag(const std::string& name);
    void AddError(const std::string& message, const std::string& element = {}, const std::string& value = {});
    void CheckValue(const std::string& value, TXmlValueKind kind);

    // The bytes of the document as MakeXml saves them: lines ended by CR LF, in the declared encoding.
    std::string DocumentBytes() const;
};

} // namespace halvorin
