// What the front end's social dialogs say.

#include <gtest/gtest.h>

#include "platform/desktop/DialogText.h"

namespace zd {
namespace {

// Fills a SocialDialog, has ComposeDialogText turn it into title, body, control label and three
// columns, and compares the strings exactly. Both tests keep one DialogText across several calls,
// so text left over from an earlier dialog would show up as a mismatch. The share cases cover
// which lines reach the body, and the invite covers how friends' names spread over the columns.
TEST(DialogText, AShareShowsItsHeadlineOnceAndACaptionOnlyWhenItSaysMore) {
    struct Case {
        const char* what;
        const char* name;
        const char* caption;
        const char* description;
        const char* body;
    };
    // Empty descriptions add no blank line to the body, and the link comes last.
    const Case cases[] = {
        // The game's own texts: the caption only repeats the headline's words.
        {"the game's share", "I just scored 120 in Zendrift. Beat my Score!",
         "I just scored 120 Beat my Score!", "",
         "I just scored 120 in Zendrift. Beat my Score!\nhttps://zendrift.example/play"},
        {"a caption with a word of its own", "I just scored 120", "New record", "",
         "I just scored 120\nNew record\nhttps://zendrift.example/play"},
        {"a different number is a word of its own", "I just scored 120", "I just scored 12", "",
         "I just scored 120\nI just scored 12\nhttps://zendrift.example/play"},
        {"case and punctuation do not count", "Beat my score", "beat... MY Score!!", "Drive on",
         "Beat my score\nDrive on\nhttps://zendrift.example/play"},
    };
    DialogText text;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SocialDialog d;
        d.kind = SocialDialog::Kind::Share;
        d.share.linkName = c.name;
        d.share.linkCaption = c.caption;
        d.share.linkDescription = c.description;
        d.share.link = "https://zendrift.example/play";
        ComposeDialogText(d, text);
        EXPECT_EQ(text.title, "Share");
        EXPECT_EQ(text.body, c.body);
        EXPECT_EQ(text.control, "OK");
        // A share has no friends to list, so the columns must come out empty.
        for (const std::string& column : text.columns) EXPECT_TRUE(column.empty());
    }
}

TEST(DialogText, AnInviteListsTheFriendsItOffersInColumns) {
    SocialDialog d;
    d.kind = SocialDialog::Kind::Invite;
    d.invite.message = "Try to chase me down now! Download free!";
    d.invite.title = "Select friends to invite.";
    DialogText text;
    ComposeDialogText(d, text);
    EXPECT_EQ(text.control, "OK") << "no friends known: nothing to send";
    // Seven names over three columns need three rows, and the columns fill from the left: 3, 3 and
    // 1.
    for (int i = 1; i <= 7; ++i) d.offered.push_back("Friend " + std::to_string(i));
    ComposeDialogText(d, text);
    EXPECT_EQ(text.title, "Select friends to invite.");
    EXPECT_EQ(text.body, "Try to chase me down now! Download free!");
    EXPECT_EQ(text.control, "Send");
    EXPECT_EQ(text.columns[0], "Friend 1\nFriend 2\nFriend 3");
    EXPECT_EQ(text.columns[1], "Friend 4\nFriend 5\nFriend 6");
    EXPECT_EQ(text.columns[2], "Friend 7");
    // Two names need one row, so they land in the first two columns.
    d.offered.resize(2);  // a shorter list after a longer one leaves nothing behind
    ComposeDialogText(d, text);
    EXPECT_EQ(text.columns[0], "Friend 1");
    EXPECT_EQ(text.columns[1], "Friend 2");
    EXPECT_EQ(text.columns[2], "");
}

}  // namespace
}  // namespace zd
