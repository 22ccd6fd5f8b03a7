#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/SaveFolder.h"

namespace {

// The environment of one case; a test runs one case at a time.
std::map<std::string, std::string> variables;
const char* Lookup(const char* name) {
    auto it = variables.find(name);
    return it == variables.end() ? nullptr : it->second.c_str();
}

TEST(SaveFolder, ComesFromTheUsualPlacesAndSaysWhyWhenItDoesNot) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string accountHome;
        std::string folder;  // empty: none found
        std::string notice;  // a part of it; empty: none
        std::string error;   // a part of it
    };
    const Case cases[] = {
        {{{"STOREYS_DATA_DIR", "/custom"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}},
         "/home/q",
         "/custom",
         "",
         ""},
        {{{"STOREYS_DATA_DIR", "save"}}, "/home/q", "save", "", ""},  // named by the player: taken as it is
        {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/home/q", "/xdg/storeys", "", ""},
        {{{"HOME", "/home/p"}}, "/home/q", "/home/p/.local/share/storeys", "", ""},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "", "/home/p/.local/share/storeys", "", ""},
        // A relative XDG_DATA_HOME is not a folder the XDG rules accept.
        {{{"XDG_DATA_HOME", "data"}, {"HOME", "/home/p"}},
         "",
         "/home/p/.local/share/storeys",
         "XDG_DATA_HOME ('data') is not an absolute path, so the save is in /home/p/.local/share/storeys",
         ""},
        // Without a usable HOME, never the current folder: the system's home folder for the user.
        {{},
         "/home/q",
         "/home/q/.local/share/storeys",
         "HOME is not set, so the save is in /home/q/.local/share/storeys",
         ""},
        {{{"HOME", "."}},
         "/home/q",
         "/home/q/.local/share/storeys",
         "HOME ('.') is not an absolute path",
         ""},
        {{{"HOME", ""}}, "/home/q", "/home/q/.local/share/storeys", "HOME is not set", ""},
        {{}, "", "", "", "HOME is not set and the system lists no home folder for you"},
        {{{"XDG_DATA_HOME", "x"}},
         "",
         "",
         "",
         "XDG_DATA_HOME ('x') is not an absolute path and HOME is not set"},
    };
    for (const Case& c : cases) {
        variables = c.env;
        const app::SaveFolder found = app::SaveFolder::Find(Lookup, c.accountHome);
        SCOPED_TRACE(found.folder + " | " + found.notice + " | " + found.error);
        EXPECT_EQ(found.folder, c.folder);
        if (c.notice.empty())
            EXPECT_EQ(found.notice, "");
        else
            EXPECT_NE(found.notice.find(c.notice), std::string::npos);
        if (c.error.empty()) {
            EXPECT_EQ(found.error, "");
        } else {
            EXPECT_NE(found.error.find(c.error), std::string::npos);
            EXPECT_NE(found.error.find("--data-dir DIR or STOREYS_DATA_DIR"), std::string::npos);
        }
    }
    variables.clear();
}

}  // namespace
