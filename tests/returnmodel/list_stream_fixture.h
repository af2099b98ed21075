#pragma once

// Writing a list into bytes and reading it back, in binary mode and as XML mirror elements.

#include "foundation/memory_stream.h"
#include "returnmodel/list_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace halvorin::lijsttest {

inline constexpr std::int32_t kHuidigeVersie = 2022001;

template <typename Lijst>
std::vector<std::uint8_t> Schrijf(Lijst& lijst, std::int32_t versie = kHuidigeVersie)
{
    TMemoryStream stream;
    THlvWriter schrijver(stream);
    schrijver.SchrijfVersie = versie;
    EXPECT_TRUE(lijst.Schrijf(schrijver));
    return stream.Memory();
}

// Reads the bytes into the list and expects every byte to be consumed.
template <typename Lijst>
void Lees(Lijst& lijst, const std::vector<std::uint8_t>& bytes, std::int32_t versie = kHuidigeVersie)
{
    TMemoryStream stream;
    stream.Write(bytes.data(), bytes.size());
    stream.SetPosition(0);
    TXqReader lezer(stream, 4096);
    lezer.LeesVersie = versie;
    ASSERT_TRUE(lijst.Lees(lezer));
    EXPECT_EQ(lezer.Rest(), 0);
}

// The XML mirror's elements as "name=value" texts; groups as "<name" and ">name".
template <typename Lijst>
std::vector<std::string> Elementen(Lijst& lijst)
{
    TMemoryStream stream;
    THlvWriter schrijver(stream);
    schrijver.SchrijfVersie = kHuidigeVersie;
    schrijver.XmlModus = true;
    std::vector<std::string> uit;
    schrijver.OnXml = [&](const std::string& waarde, const std::string& naam, TXmlWriteMode soort) {
        if (soort == xwStartGroep)
            uit.push_back("<" + naam);
        else if (soort == xwEindGroep)
            uit.push_back(">" + naam);
        else
            uit.push_back(naam + "=" + waarde);
    };
    EXPECT_TRUE(lijst.Schrijf(schrijver));
    EXPECT_EQ(stream.Size(), 0);
    return uit;
}

} // namespace halvorin::lijsttest
