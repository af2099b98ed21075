#pragma once

// Writing a detail list into bytes and reading it back, in the binary form and as the elements of the
// XML mirror, for the tests of the lists.

#include "returnmodel/list_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin::testhulp {

inline constexpr std::int32_t kHuidigeVersie = 2022001;

template <typename Lijst>
std::vector<std::uint8_t> SchrijfLijst(Lijst& lijst, std::int32_t versie = kHuidigeVersie)
{
    TMemoryStream stream;
    THlvWriter schrijver(stream);
    schrijver.SchrijfVersie = versie;
    EXPECT_TRUE(lijst.Schrijf(schrijver));
    return stream.Memory();
}

// Reads the bytes as a document of the given version; the whole of them must be used.
template <typename Lijst>
bool LeesLijst(Lijst& lijst, const std::vector<std::uint8_t>& bytes, std::int32_t versie = kHuidigeVersie)
{
    TMemoryStream stream;
    stream.Write(bytes.data(), bytes.size());
    stream.SetPosition(0);
    TXqReader lezer(stream, 4096);
    lezer.LeesVersie = versie;
    const bool gelukt = lijst.Lees(lezer);
    EXPECT_EQ(lezer.Rest(), 0);
    return gelukt;
}

// The XML mirror's elements as "name=value" lines, groups as "<name>" and "</name>".
template <typename Lijst>
std::vector<std::string> SchrijfElementen(Lijst& lijst)
{
    TMemoryStream stream;
    THlvWriter schrijver(stream);
    schrijver.SchrijfVersie = kHuidigeVersie;
    schrijver.XmlModus = true;
    std::vector<std::string> elementen;
    schrijver.OnXml = [&](const std::string& waarde, const std::string& naam, TXmlWriteMode soort) {
        if (soort == xwStartGroep) elementen.push_back("<" + naam + ">");
        else if (soort == xwEindGroep) elementen.push_back("</" + naam + ">");
        else elementen.push_back(naam + "=" + waarde);
    };
    EXPECT_TRUE(lijst.Schrijf(schrijver));
    EXPECT_EQ(stream.Size(), 0);
    return elementen;
}

} // namespace halvorin::testhulp
