/*
 * Parses short XML strings and checks what can be read back. A parse gives a result holding a
 * document and an error text, and nodes are looked up by name from the document downwards. A
 * lookup that finds nothing gives an invalid node that can itself be queried, so a chain of
 * lookups needs no checks between its links.
 */
#include "platform/net/XmlDocument.h"

#include <gtest/gtest.h>

namespace kb {
namespace {

constexpr const char* kCommonFile = R"(<?xml version="1.0"?>
<GameData>
  <Addelay Addelay="30" AdStartLvl="3"/>
  <Version Version="1.2"/>
  <moregames IsMgOn="1" mgImgLink1="http://a/1.png"/>
  <moregames IsMgOn="0"/>
  <Note>free <![CDATA[text]]></Note>
  <!-- comments are not children -->
</GameData>)";

TEST(XmlDocumentTest, ReadsElementsAttributesAndText) {
  const XmlParseResult parsed = XmlDocument::Parse(kCommonFile);
  ASSERT_TRUE(parsed.Ok()) << parsed.error;
  const XmlNode root = parsed.document.Child("GameData");
  ASSERT_TRUE(root.IsValid());
  EXPECT_EQ(root.Name(), "GameData");

  EXPECT_EQ(root.Child("Addelay").Attribute("AdStartLvl"), "3");
  // An absent attribute is nullopt rather than an empty string.
  EXPECT_EQ(root.Child("Addelay").Attribute("Missing"), std::nullopt);
  EXPECT_EQ(root.Child("moregames").Attribute("IsMgOn"), "1");  // the first of its name
  EXPECT_EQ(root.Children("moregames").size(), 2u);
  // One Addelay, one Version, two moregames and one Note make five.
  EXPECT_EQ(root.Children().size(), 5u);
  // The CDATA section that follows the plain text is left out of the result.
  EXPECT_EQ(root.Child("Note").Text(), "free ");
  EXPECT_EQ(root.Child("Version").Text(), "");
}

TEST(XmlDocumentTest, MissingNodesFindNothingAllTheWayDown) {
  const XmlParseResult parsed = XmlDocument::Parse(kCommonFile);
  EXPECT_FALSE(parsed.document.Child("games").IsValid());
  // The root has no AdIn, so the second lookup already runs on an invalid node.
  const XmlNode missing = parsed.document.Root().Child("AdIn").Child("Deeper");
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.Attribute("pages"), std::nullopt);
  EXPECT_EQ(missing.Name(), "");
  EXPECT_TRUE(missing.Children().empty());
}

TEST(XmlDocumentTest, TextThatDoesNotParseYieldsAnErrorAndNoElements) {
  // Cut off mid-file: the part before the cut must not be applied as the whole file.
  for (const char* text : {"<GameData><Addelay Addelay=\"5\"/>", "<GameData><a></b></GameData>", "", "just text",
                           "<GameData attr=\"x></GameData>"}) {
    SCOPED_TRACE(text);
    const XmlParseResult parsed = XmlDocument::Parse(text);
    EXPECT_FALSE(parsed.Ok());
    EXPECT_FALSE(parsed.error.empty());
    EXPECT_FALSE(parsed.document.Root().IsValid());
    EXPECT_FALSE(parsed.document.Child("GameData").Child("Addelay").IsValid());
  }
}

TEST(XmlDocumentTest, NodesStayValidWhileTheDocumentIsMoved) {
  XmlParseResult parsed = XmlDocument::Parse("<games><Portrait mimg=\"m.png\"/></games>");
  // Taken before the move and read after it, so a node must not depend on the address of the
  // XmlDocument object it came from.
  const XmlNode entry = parsed.document.Root().Child("Portrait");
  XmlDocument kept = std::move(parsed.document);
  EXPECT_EQ(entry.Attribute("mimg"), "m.png");
  EXPECT_EQ(kept.Child("games").Child("Portrait").Attribute("mimg"), "m.png");
}

}  // namespace
}  // namespace kb
