// What the JSON parser lets pass in a scene file: keys written twice, and float artefacts
// that a formatter writes short without changing what the game reads.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/JsonScan.h"

using app::JsonScan;

TEST(JsonScan, AKeyWrittenTwiceInOneObjectIsFoundWithBothLines) {
  const JsonScan scan(
      "{\"objects\": [\n"
      "  {\"name\": \"A\", \"tag\": \"x\",\n"
      "   \"name\": \"B\", \"children\": [{\"name\": \"C\"}, {\"name\": \"D\"}]},\n"
      "  {\"name\": \"E\", \"s\": \"a \\\"name\\\": here\"}],\n"
      " \"first\": 1, \"objects\": []}\n");
  ASSERT_EQ(scan.DuplicateKeys().size(), 2u);
  EXPECT_EQ(scan.DuplicateKeys()[0].key, "name");
  EXPECT_EQ(scan.DuplicateKeys()[0].line, 3);
  EXPECT_EQ(scan.DuplicateKeys()[0].firstLine, 2);
  // Sibling objects, nested objects and text that looks like a key are not repeats.
  EXPECT_EQ(scan.DuplicateKeys()[1].key, "objects");
  EXPECT_EQ(scan.DuplicateKeys()[1].line, 5);
  EXPECT_EQ(scan.DuplicateKeys()[1].firstLine, 1);
}

TEST(JsonScan, LongFloatsAreWrittenShortAndReadBackAsTheSameFloat) {
  struct Case {
    const char* written;
    const char* shortForm;  // nullptr: not an artefact, left alone
  };
  for (const Case& c : {Case{"0.48999999999999994", "0.49"}, Case{"-2.3000000000000003", "-2.3"},
                        Case{"0.30000001192092896", "0.3"}, Case{"1.0000000000000002e-05", "1e-05"},
                        Case{"0.123456789", nullptr}, Case{"1234567890123", nullptr}, Case{"0.5", nullptr}}) {
    SCOPED_TRACE(c.written);
    const std::string text = std::string("{\"p\": [1,\n ") + c.written + ", \"0.48999999999999994\"]}";
    const JsonScan scan(text);
    if (!c.shortForm) {
      EXPECT_TRUE(scan.LongNumbers().empty());
      EXPECT_EQ(scan.Shortened(), text);
      continue;
    }
    ASSERT_EQ(scan.LongNumbers().size(), 1u) << "the one in the text is not a number";
    EXPECT_EQ(scan.LongNumbers()[0].line, 2);
    EXPECT_EQ(scan.LongNumbers()[0].shortForm, c.shortForm);
    EXPECT_EQ(static_cast<float>(std::strtod(c.shortForm, nullptr)),
              static_cast<float>(std::strtod(c.written, nullptr)));
    EXPECT_EQ(scan.Shortened(), std::string("{\"p\": [1,\n ") + c.shortForm + ", \"0.48999999999999994\"]}");
  }
}
