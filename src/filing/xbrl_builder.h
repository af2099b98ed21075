#pragma once

// The builder with the root elements of the report kinds: namespace declarations and the schema reference to
// the taxonomy entry point. This program writes only the VPB return (kind 1); the other kinds are written as
// far as their namespaces and entry points are known.

#include "filing/xbrl_instance.h"

namespace halvorin {

class TXBuilder : public TXBuilderCust {
protected:
    bool WriteRootAangifte() override;
    bool WriteRootVerzoekIh() override;
    bool WriteRootVerzoekVpb() override;
    bool WriteRootKvk() override;
    bool WriteRootSba() override;
    bool WriteRootUitstel() override;
    bool WriteRootAanwijsposten() override;
    bool WriteRootTsl() override;
    bool WriteRootUzgb() override;
    bool WriteRootSchenk() override;
    bool WriteRootErf() override;

private:
    // The root line with the prefixes in the given order, and the schema reference to the entry point under
    // the release folder ("nt16/bd/20211208/").
    void WriteRoot(std::initializer_list<const char*> prefixes, const char* release, const std::string& entryPoint,
                   bool withLanguage, bool withSchemaLocation);
};

} // namespace halvorin
