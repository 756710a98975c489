// The client's copy of a page as the page's reports build and change it.

#include <gtest/gtest.h>

#include <QJsonDocument>

#include "desktops/qt/web/page_mirror.h"

namespace {

QJsonObject Report(const char* json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

// HTML, a DIV with an id, a field whole, a field cut to its beginning, and a BODY.
const char kLoadReport[] =
    R"({"d":"doc","s":1,"a":0,"l":0,"t":"text/html","b":"Hello",)"
    R"("e":["HTML","",null,"DIV","client_exit",null,"INPUT","client_exit","3","INPUT","big",["xx"]]})";

TEST(PageMirror, ALoadReportMakesTheCopyOfWhatTheWalkReads) {
  const auto mirror = PageMirror::FromLoadReport(Report(kLoadReport));
  ASSERT_NE(mirror, nullptr);
  EXPECT_EQ(mirror->Document(), "doc");
  EXPECT_EQ(mirror->ContentType(), "text/html");
  EXPECT_EQ(mirror->BodyText(), std::optional<WideString>(u"Hello"));
  const std::vector<MirroredElement>& elements = mirror->Elements();
  ASSERT_EQ(elements.size(), 4u);
  EXPECT_EQ(elements[1].tag, u"DIV");
  EXPECT_EQ(elements[1].id, u"client_exit");
  EXPECT_FALSE(elements[1].is_input) << "an element with the id but another tag has no value";
  EXPECT_TRUE(elements[2].is_input);
  EXPECT_EQ(elements[2].value, u"3");
  EXPECT_TRUE(elements[2].whole);
  EXPECT_EQ(elements[2].version, 1u);
  EXPECT_EQ(elements[3].value, u"xx");
  EXPECT_FALSE(elements[3].whole);
}

TEST(PageMirror, OnlyALoadReportMakesACopyAndABodylessPageHasNoText) {
  EXPECT_EQ(PageMirror::FromLoadReport(Report(R"({"d":"doc","s":2,"a":0,"v":[2,"1"]})")), nullptr);
  const auto viewer = PageMirror::FromLoadReport(Report(R"({"d":"doc","s":1,"a":0,"l":0,"t":"image/png","b":null,"e":[]})"));
  ASSERT_NE(viewer, nullptr);
  EXPECT_FALSE(viewer->BodyText().has_value());
}

TEST(PageMirror, AWrittenValueHoldsUntilThePageReportsTheField) {
  const auto mirror = PageMirror::FromLoadReport(Report(kLoadReport));
  mirror->Written(2, u"0");
  EXPECT_EQ(mirror->Elements()[2].value, u"0");
  EXPECT_EQ(mirror->Elements()[2].version, 1u) << "the write names the version it was read at";
  // A report of another field leaves the write alone.
  mirror->Apply(Report(R"({"d":"doc","s":2,"a":1,"v":[3,"yy"]})"));
  EXPECT_EQ(mirror->Elements()[2].value, u"0");
  EXPECT_EQ(mirror->Elements()[3].value, u"yy");
  EXPECT_TRUE(mirror->Elements()[3].whole);
  // The page raised the field before it saw the write, and refused it: its value wins.
  mirror->Apply(Report(R"({"d":"doc","s":3,"a":2,"v":[2,"4"]})"));
  EXPECT_EQ(mirror->Elements()[2].value, u"4");
  EXPECT_EQ(mirror->Elements()[2].version, 3u);
}

TEST(PageMirror, ASnapshotReportReplacesTheElements) {
  const auto mirror = PageMirror::FromLoadReport(Report(kLoadReport));
  mirror->Apply(Report(R"({"d":"doc","s":5,"a":0,"e":["HTML","",null,"INPUT","client_new_msg","12"]})"));
  ASSERT_EQ(mirror->Elements().size(), 2u);
  EXPECT_EQ(mirror->Elements()[1].id, u"client_new_msg");
  EXPECT_EQ(mirror->Elements()[1].value, u"12");
  EXPECT_EQ(mirror->Elements()[1].version, 5u);
  EXPECT_EQ(mirror->BodyText(), std::optional<WideString>(u"Hello")) << "the text is the load's";
}

}  // namespace
