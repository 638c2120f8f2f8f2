// Packaged pages opened by address: which addresses pass unchanged and what file URL the others
// become.
#include "engine/io/PackagedUrl.hpp"

#include <gtest/gtest.h>

namespace {

// Checks that an address with a scheme comes back exactly as given, whatever the root, while other
// text is joined to the root folder as a file URL.
TEST(PackagedUrl, AddressesWithASchemePassUnchanged) {
    for (const char* url : {"https://www.example.com/en/privacy_policy.html", "file:///a/b.html",
                            "mailto:someone@example.com", "x-app+1.2:page"}) {
        EXPECT_TRUE(engine::HasUrlScheme(url)) << url;
        EXPECT_EQ(engine::ResolvePackagedUrl(url, "/assets"), url);
    }
}

TEST(PackagedUrl, PackagedPagesBecomeFileUrlsUnderTheResourceFolder) {
    struct Case {
        const char* url;
        const char* root;
        const char* expected;
    };
    // The join gives a single slash whether the page, the root, both or neither bring one.
    // Characters with a meaning in URLs are percent-encoded in the root, so "a b" becomes "a%20b".
    const Case cases[] = {
        {"en/privacy_policy.html", "/opt/game/assets",
         "file:///opt/game/assets/en/privacy_policy.html"},
        {"/en/privacy_policy.html", "/opt/game/assets/",
         "file:///opt/game/assets/en/privacy_policy.html"},
        {"en/page.html", "/home/a b/assets", "file:///home/a%20b/assets/en/page.html"},
        {"en/page.html", "/srv/x#y?z%/assets", "file:///srv/x%23y%3Fz%25/assets/en/page.html"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::ResolvePackagedUrl(c.url, c.root), c.expected)
            << c.url << " in " << c.root;
    }
    // A colon alone makes no scheme: the name before it must not be empty, start with a digit or
    // contain a blank.
    for (const char* relative : {"en/privacy_policy.html", ":page", "1x:page", "a b:page"}) {
        EXPECT_FALSE(engine::HasUrlScheme(relative)) << relative;
    }
}

}  // namespace
