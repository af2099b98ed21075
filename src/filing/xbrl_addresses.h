#pragma once

// The addresses an XBRL instance names: the publication site of the Dutch taxonomy, the tax authority's web
// domain in the identifier scheme, and the namespaces of the published standards. Kept in one place so that a
// new taxonomy release or domain changes one line.

namespace halvorin::xbrl_addresses {

// Base of every nl-, bd- and kvk- namespace and of the schema reference; a path follows directly.
inline constexpr const char* kTaxonomySite = "http://www.nltaxonomie.nl/";
// The identifier scheme is this domain followed by "/identificatie" or "/omzetbelastingnummer".
inline constexpr const char* kAuthorityDomain = "www.belastingdienst.nl";

inline constexpr const char* kXbrli = "http://www.xbrl.org/2003/instance";
inline constexpr const char* kLink = "http://www.xbrl.org/2003/linkbase";
inline constexpr const char* kXlink = "http://www.w3.org/1999/xlink";
inline constexpr const char* kIso4217 = "http://www.xbrl.org/2003/iso4217";
inline constexpr const char* kXbrldi = "http://xbrl.org/2006/xbrldi";
inline constexpr const char* kXbrldiSchema = "http://www.xbrl.org/2006/xbrldi-2006.xsd";
inline constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";

} // namespace halvorin::xbrl_addresses
