/*
 * Writes the opening of an XBRL instance for each report kind: the xbrli:xbrl start tag with its
 * namespace declarations, then the schemaRef to the taxonomy entry point. WriteXML in the base
 * builder picks one of the overrides by report kind and stops when it gets false. An override that
 * writes a root hands a prefix list, a release folder and an entry point to WriteRoot, which looks
 * up the address of each prefix through NamespaceOf. The root element stays open here; WriteXML
 * closes it after the facts.
 */
#include "filing/xbrl_builder.h"

#include "filing/xbrl_addresses.h"

#include <cstring>

namespace halvorin {

namespace {

constexpr const char* kVpbRelease = "nt16/bd/20211208/";
constexpr const char* kCommonData = "nt16/sbr/20210301/dictionary/nl-common-data";

// The first seven prefixes ignore the release; the others join site, release and a path, so a
// release must end in a slash. An unlisted prefix falls through to the bd-axes address, so a new
// prefix needs its own line here.
std::string NamespaceOf(const char* prefix, const char* release)
{
    namespace a = xbrl_addresses;
    const std::string site = a::kTaxonomySite;
    if (!std::strcmp(prefix, "xbrli")) return a::kXbrli;
    if (!std::strcmp(prefix, "link")) return a::kLink;
    if (!std::strcmp(prefix, "xlink")) return a::kXlink;
    if (!std::strcmp(prefix, "iso4217")) return a::kIso4217;
    if (!std::strcmp(prefix, "xbrldi")) return a::kXbrldi;
    if (!std::strcmp(prefix, "xsi")) return a::kXsi;
    if (!std::strcmp(prefix, "nl-cd")) return site + kCommonData;
    if (!std::strcmp(prefix, "bd-i")) return site + release + "dictionary/bd-data";
    if (!std::strcmp(prefix, "bd-t")) return site + release + "dictionary/bd-tuples";
    if (!std::strcmp(prefix, "bd-dim-mem")) return site + release + "dictionary/bd-domain-members";
    if (!std::strcmp(prefix, "bd-dim-dom")) return site + release + "validation/bd-domains";
    return site + release + "validation/bd-axes";  // bd-dim-dim
}

} // namespace

void TXBuilder::WriteRoot(std::initializer_list<const char*> prefixes, const char* release,
                          const std::string& entryPoint, bool withLanguage, bool withSchemaLocation)
{
    std::string root = "<xbrli:xbrl";
    if (withLanguage)
        root += " xml:lang=\"nl\"";
    for (const char* prefix : prefixes)
        root += std::string(" xmlns:") + prefix + "=\"" + NamespaceOf(prefix, release) + "\"";
    // The attribute pairs a namespace with its schema, split by a space. It uses the xsi prefix,
    // so a caller that asks for it must list xsi as well.
    if (withSchemaLocation)
        root += std::string(" xsi:schemaLocation=\"") + xbrl_addresses::kXbrldi + " "
            + xbrl_addresses::kXbrldiSchema + "\"";
    root += ">";
    AddLine(root);
    // One release folder serves both the bd namespaces and the entry point: "nt15/bd/20210915/"
    // with "bd-rpt-tsl-2022.xsd" gives the path nt15/bd/20210915/entrypoints/bd-rpt-tsl-2022.xsd
    // below the taxonomy site.
    AddLine(std::string("<link:schemaRef xlink:type=\"simple\" xlink:href=\"") + xbrl_addresses::kTaxonomySite
            + release + "entrypoints/" + entryPoint + "\"/>");
}

bool TXBuilder::WriteRootAangifte()
{
    const int kind = Params()->ReportKind;
    switch (kind) {
    case 1:
        WriteRoot({"link", "nl-cd", "bd-i", "bd-t", "bd-dim-mem", "bd-dim-dom", "bd-dim-dim", "xbrldi", "xbrli",
                   "iso4217", "xlink"},
                  kVpbRelease, "bd-rpt-vpb-aangifte-2021.xsd", true, false);
        return true;
    case 2:
        WriteRoot({"link", "nl-cd", "bd-i", "bd-t", "bd-dim-mem", "bd-dim-dom", "bd-dim-dim", "xbrldi", "xbrli",
                   "iso4217", "xlink", "xsi"},
                  kVpbRelease, "bd-rpt-ihz-aangifte-2021.xsd", true, true);
        return true;
    case 4:
    case 5:
    case 6:
        WriteRoot({"xsi", "link", "bd-i", "bd-t", "xbrli", "iso4217", "xlink"}, kVpbRelease, SchemaName(), false,
                  false);
        return true;
    default:
        return false;
    }
}

bool TXBuilder::WriteRootVerzoekIh()
{
    // The exception leaves WriteXML after the XML declaration has already gone into the output
    // list.
    throw EHlvFouten("Zet de Generatie tot 2 in XParams");
}

bool TXBuilder::WriteRootVerzoekVpb()
{
    // The dimension prefixes are left out because WriteXML writes the contexts of this kind
    // without a scenario.
    WriteRoot({"link", "bd-i", "bd-t", "xbrli", "iso4217", "xlink"}, kVpbRelease,
              "bd-rpt-vpb-verzoekwijzigingva-2022.xsd", false, false);
    return true;
}

// The namespaces of the older taxonomy generation that these kinds need are not known here.
bool TXBuilder::WriteRootKvk() { return false; }
bool TXBuilder::WriteRootSba() { return false; }

bool TXBuilder::WriteRootUitstel()
{
    WriteRoot({"link", "bd-i", "bd-t", "xbrli", "iso4217", "xlink"}, "nt16/bd/20220216/",
              "bd-rpt-ihz-vpb-uitstel-2021.xsd", false, false);
    return true;
}

bool TXBuilder::WriteRootAanwijsposten() { return false; }

bool TXBuilder::WriteRootTsl()
{
    WriteRoot({"link", "bd-i", "bd-t", "xbrli", "iso4217", "xlink"}, "nt15/bd/20210915/", "bd-rpt-tsl-2022.xsd",
              false, false);
    return true;
}

bool TXBuilder::WriteRootUzgb()
{
    WriteRoot({"link", "bd-i", "bd-t", "xbrli", "iso4217", "xlink"}, "nt13/bd/20181212/", "bd-rpt-uzgb.xsd", false,
              false);
    return true;
}

bool TXBuilder::WriteRootSchenk()
{
    WriteRoot({"link", "bd-i", "bd-t", "xbrli", "iso4217", "xlink"}, "nt16/bd/20220216/",
              "bd-rpt-schenk-aangifte-2022.xsd", false, false);
    return true;
}

bool TXBuilder::WriteRootErf()
{
    WriteRoot({"link", "bd-i", "bd-t", "xbrli", "iso4217", "xlink"}, "nt16/bd/20220216/",
              "bd-rpt-erf-aangifte-2022.xsd", false, false);
    return true;
}

} // namespace halvorin
