#include "online/xml_strings.h"

#include "foundation/accents.h"
#include "foundation/atomic_file_write.h"
#include "foundation/date_routines.h"
#include "foundation/error_routine.h"
#include "foundation/float_routines.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace halvorin {

namespace {

const char* const kEntiteiten[] = {"&amp;", "&lt;", "&gt;", "&apos;", "&quot;"};

bool BegintMetEntiteit(std::string_view rest)
{
    for (const char* e : kEntiteiten) {
        const std::string_view ent(e);
        if (rest.size() >= ent.size() && LoCaseStr(rest.substr(0, ent.size())) == ent)
            return true;
    }
    return false;
}

std::string Reeks(char van, char tot)
{
    std::string s;
    for (int c = static_cast<unsigned char>(van); c <= static_cast<unsigned char>(tot); ++c)
        s += static_cast<char>(c);
    return s;
}

// A number text of at most a few digits, or nothing.
std::optional<int> KleinGetal(const std::string& tekst)
{
    if (tekst.empty() || tekst.size() > 9)
        return std::nullopt;
    for (char c : tekst)
        if (c < '0' || c > '9')
            return std::nullopt;
    return std::atoi(tekst.c_str());
}

} // namespace

std::string XmlBeginTag(std::string_view name) { return "<" + std::string(name) + ">"; }
std::string XmlEndTag(std::string_view name) { return "</" + std::string(name) + ">"; }
std::string XmlEmptyTag(std::string_view name) { return "<" + std::string(name) + " />"; }

std::string XmlElement(std::string_view name, std::string_view value)
{
    return XmlBeginTag(name) + XmlText(value, false) + XmlEndTag(name);
}

std::string XmlText(std::string_view value, bool escapeQuotes)
{
    std::string uit;
    uit.reserve(value.size() + 16);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '&' && !BegintMetEntiteit(value.substr(i)))
            uit += "&amp;";
        else if (c == '<')
            uit += "&lt;";
        else if (c == '>')
            uit += "&gt;";
        else if (escapeQuotes && c == '\'')
            uit += "&apos;";
        else if (escapeQuotes && c == '"')
            uit += "&quot;";
        else
            uit += c;
    }
    return uit;
}

TXMLstrings::TXMLstrings() = default;
TXMLstrings::~TXMLstrings() = default;

void TXMLstrings::FloatToXml(TXmlValueKind kind, std::string& text, long double value)
{
    const double d = static_cast<double>(value);
    switch (kind) {
    case xkDecimal: text = FloatToStrPoint(value); break;
    case xkDateTime: text = DatumTijdXml(d); break;
    case xkTime: {
        int u = 0, m = 0, s = 0, ms = 0;
        DecodeerTijd(d, u, m, s, ms);
        text = TweeCijfers(u) + ":" + TweeCijfers(m) + ":" + TweeCijfers(s);
        break;
    }
    case xkDate: text = DatumTijdOpmaak("ddmmyyyy", d); break;
    default: text = FloatToStrFixedSep(value, 0, '.'); break;
    }
}

void TXMLstrings::IntToXml(std::int64_t value, TXmlValueKind /*kind*/, std::string& text)
{
    text = LongToStr(value);
}

void TXMLstrings::ConvertValue(const std::string& value, TXmlValueKind kind, std::string& text)
{
    text = value;
    switch (kind) {
    case xkBoolean:
        if (value == "1" || value == "j")
            text = "true";
        else if (value == "0" || value == "n")
            text = "false";
        else
            text = LoCaseStr(value);
        break;
    case xkDatePartial:
        if (value.size() == 8 && value.compare(0, 4, "0000") == 0) {
            text = value.substr(4, 4) + "-00-00";
            break;
        }
        [[fallthrough]];
    case xkDate:
        if (value.size() != 8 || !IsGeldigeDatumTekst(value))
            throw EXmlWaarde("Foutieve datum: " + value);
        text = value.substr(4, 4) + "-" + value.substr(2, 2) + "-" + value.substr(0, 2);
        break;
    case xkYearMonth:
        if (value.size() != 8 || !IsGeldigeDatumTekst(value))
            throw EXmlWaarde("Foutieve datum: " + value);
        text = value.substr(4, 4) + "-" + value.substr(2, 2);
        break;
    case xkYear:
        if (value.size() != 4)
            throw EXmlWaarde("Foutief jaartal: " + value);
        break;
    case xkMonthDay:
        if (value.size() != 4 || !IsGeldigeDatumTekst(value + "2021"))
            throw EXmlWaarde("Foutieve maand/dag: " + value);
        text = "--" + value.substr(2, 2) + "-" + value.substr(0, 2);
        break;
    case xkDay: {
        // A day number 1 to 31; 0 or a sign would write a value that is no day at all.
        const auto n = KleinGetal(value);
        if (!n || *n < 1 || *n > 31)
            throw EXmlWaarde("Foutieve dag: " + value);
        text = "---" + TweeCijfers(*n);
        break;
    }
    case xkMonth: {
        const auto n = KleinGetal(value);
        if (!n || *n < 1 || *n > 12)
            throw EXmlWaarde("Foutieve maand: " + value);
        text = "--" + TweeCijfers(*n);
        break;
    }
    default: break;
    }
}

void TXMLstrings::ValueRules(TXmlValueKind kind, int& maxLength, std::string& allowed, int& exactLength)
{
    static const std::string cijfers = Reeks('0', '9');
    maxLength = 0;
    exactLength = 0;
    switch (kind) {
    case xkDecimal: maxLength = 20; allowed = "-." + cijfers; break;
    case xkDateTime: exactLength = 19; allowed = "-T" + Reeks('0', ':'); break;
    case xkTime: exactLength = 8; allowed = Reeks('0', ':'); break;
    case xkDate:
    case xkDatePartial: exactLength = 10; allowed = "-" + cijfers; break;
    case xkYearMonth:
    case xkMonthDay: exactLength = 7; allowed = "-" + cijfers; break;
    case xkYear: exactLength = 4; allowed = cijfers; break;
    case xkDay: exactLength = 5; allowed = "-" + cijfers; break;
    case xkMonth: exactLength = 4; allowed = "-" + cijfers; break;
    case xkInteger: maxLength = 13; allowed = "-" + cijfers; break;
    case xkNonNegative: maxLength = 13; allowed = cijfers; break;
    default: maxLength = 65535; allowed = Reeks(' ', '\xFF'); break;
    }
}

void TXMLstrings::CheckValue(const std::string& value, TXmlValueKind kind)
{
    if (kind == xkBoolean) {
        if (value != "false" && value != "true")
            throw EXmlWaarde(value + ": Foutieve boolean waarde");
        return;
    }
    int maximum = 0, exact = 0;
    std::string toegestaan;
    ValueRules(kind, maximum, toegestaan, exact);
    if (exact > 0) {
        if (static_cast<int>(value.size()) != exact)
            throw EXmlWaarde(value + ": Lengte moet " + std::to_string(exact) + " posities zijn");
    } else if (static_cast<int>(value.size()) > maximum) {
        throw EXmlWaarde(value + ": Lengte mag maximaal " + std::to_string(maximum) + " posities zijn");
    }
    for (char c : value)
        if (toegestaan.find(c) == std::string::npos)
            throw EXmlWaarde(value + ": bevat illegaal teken (" + std::string(1, c) + ") ASCII #" +
                             std::to_string(static_cast<unsigned char>(c)));
}

void TXMLstrings::OpenTag(const std::string& name, const std::string& attributes)
{
    Add(attributes.empty() ? "<" + name + ">" : "<" + name + " " + attributes + ">");
    Tags.Add(name);
}

bool TXMLstrings::CloseTag(const std::string& name)
{
    std::string laatste;
    if (Tags.Count() > 0) {
        laatste = Tags.Strings(Tags.Count() - 1);
        Tags.Delete(Tags.Count() - 1);
    }
    if (laatste != name)
        Errors.Add("EindeTag (" + name + ") komt niet overeen met BeginTag (" + laatste + ")");
    if (Count() > 0 && Trim(Strings(Count() - 1)) == "<" + name + ">") {
        Delete(Count() - 1);
        return false;
    }
    Add(XmlEndTag(name));
    return true;
}

void TXMLstrings::WriteElement(const std::string& name, const std::string& value, bool writeEmpty,
                               bool required, TXmlValueKind kind)
{
    std::string waarde = value;
    try {
        if (!waarde.empty()) {
            if (Encoding == 1)
                waarde = RemoveAccents(waarde);
            std::string schoon;
            for (char c : waarde)
                if (static_cast<unsigned char>(c) >= ' ')
                    schoon += c;
            waarde = schoon;
            std::string omgezet;
            ConvertValue(waarde, kind, omgezet);
            waarde = omgezet;
            CheckValue(waarde, kind);
            Add(XmlElement(name, waarde));
        } else if (required) {
            throw EXmlWaarde("Verplicht veld niet ingevuld");
        } else if (writeEmpty) {
            Add("<" + name + " />");
        }
    } catch (const std::exception& e) {
        AddError(e.what(), name, waarde);
    }
}

void TXMLstrings::WriteText(const std::string& name, const std::string& value, bool required, TXmlValueKind kind)
{
    WriteElement(name, value, false, required, kind);
}

void TXMLstrings::WriteInt(const std::string& name, std::int64_t value, bool writeEmpty, bool required,
                           TXmlValueKind kind)
{
    std::string tekst;
    if (value != 0 || required)
        IntToXml(value, kind, tekst);
    WriteElement(name, tekst, writeEmpty, required, kind);
}

void TXMLstrings::WriteFloat(const std::string& name, TXmlValueKind kind, bool writeEmpty, bool required,
                             long double value)
{
    std::string tekst;
    if (std::fabs(value) > 0.00001L || required)
        FloatToXml(kind, tekst, value);
    WriteElement(name, tekst, writeEmpty, required, kind);
}

bool TXMLstrings::WriteGroup(const std::string& name, const std::string& attributes,
                             const std::function<void()>& content)
{
    OpenTag(name, attributes);
    try {
        if (content)
            content();
    } catch (const std::exception& e) {
        AddError(e.what());
    }
    return CloseTag(name);
}

void TXMLstrings::AddError(const std::string& message, const std::string& element, const std::string& value)
{
    HasErrors = true;
    for (int i = 0; i < Tags.Count(); ++i)
        Errors.Add(Spaties(2 * i) + "<" + Tags.Strings(i) + ">");
    if (!element.empty() || !value.empty())
        Errors.Add(Spaties(2 * Tags.Count()) + "<" + element + ">" + value + "</" + element + ">");
    Errors.Add("FOUT - " + message);
    Errors.Add("");
}

std::string TXMLstrings::DocumentBytes() const
{
    std::string uit;
    for (int i = 0; i < Count(); ++i) {
        const std::string regel = Strings(i);
        if (Encoding == 0) {
            // ISO-8859-1 holds the bytes A0..FF of the code page as they are; the characters that the code
            // page keeps in 80..9F (the euro sign, curly quotes ...) are not in it and go as references.
            for (char c : regel) {
                const auto b = static_cast<unsigned char>(c);
                if (b >= 0x80 && b < 0xA0)
                    uit += "&#" + std::to_string(static_cast<std::uint32_t>(Cp1252ToCodePoint(b))) + ";";
                else
                    uit += c;
            }
        } else {
            uit += Cp1252ToUtf8(regel);
        }
        uit += "\r\n";
    }
    return uit;
}

bool TXMLstrings::MakeXml(const std::string& fileName)
{
    try {
        Clear();
        Errors.Clear();
        Tags.Clear();
        HasErrors = false;
        Created = Nu();
        if (Encoding == 0)
            Add("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
        else if (Encoding == 1)
            Add("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        BuildContent();
        if (Tags.Count() > 0)
            AddError("Niet afgesloten TAG");
        if (HasErrors) {
            if (ShowErrors) {
                std::vector<std::string> regels;
                for (int i = 0; i < Errors.Count(); ++i)
                    regels.push_back(Errors.Strings(i));
                ToonResultaten(regels, "Fouten bij aanmaken XML-bestand", std::nullopt, std::nullopt);
            }
            return false;
        }
        if (!fileName.empty()) {
            std::string fout;
            if (!SchrijfBestandAtomisch(TekstNaarPad(fileName), DocumentBytes(), &fout))
                throw EHlvFouten(fileName + ": " + fout);
        }
        return true;
    } catch (const std::exception& e) {
        FoutMelding(std::string("Fout bij maken XML-bestand:\r\n") + e.what());
        return false;
    }
}

} // namespace halvorin
