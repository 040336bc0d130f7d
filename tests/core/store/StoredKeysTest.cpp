#include "core/store/StoredKeys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

// Two parts of the program filing under one key would overwrite each other's data.
TEST(StoredKeys, NoTwoEntriesShareAKeyInOnePlace)
{
    std::set<std::pair<StoredIn, std::string>> seen;
    for (const StoredKey& entry : kStoredKeys) {
        EXPECT_TRUE(seen.emplace(entry.place, std::string(entry.key)).second) << entry.key;
        EXPECT_FALSE(entry.whenAbsent.empty()) << entry.key;
        // A preference must not fall under the key-value store's own prefix.
        if (entry.place == StoredIn::preferences) {
            EXPECT_NE(entry.key.rfind(kKvPreferencePrefix, 0), 0u) << entry.key;
        }
    }
}
