// The balance lab end to end: a small lab on worker processes writes its
// CSV, summary and plots; the better driver scores more; the same seeds give
// the same CSV whichever worker played which run.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "lab/Lab.h"
#include "lab/LabOptions.h"
#include "platform/data/AssetSource.h"
#include "tests/platform/services/TempDir.h"

namespace {

LabOptions SmallLab(const std::filesystem::path& out, int jobs) {
    LabOptions o;
    // The total over both skills, so each skill gets 4 runs, with seeds counting up from 11 for
    // each.
    o.runs = 8;
    o.skills = {0.1f, 0.9f};
    o.timeLimit = 60.0;
    o.jobs = jobs;
    o.seed = 11;
    o.out = out;
    o.quiet = true;
    return o;
}

// A final newline adds no empty line, so a CSV with a header and 8 rows gives 9 lines; empty text
// gives none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The median score of one skill's rows in runs.csv.
double MedianScore(const std::vector<std::string>& csv, const std::string& skill) {
    std::vector<double> scores;
    for (const std::string& row : csv) {
        // The comma makes the match cover the whole first field, and it is also what leaves out
        // the header row.
        if (row.rfind(skill + ",", 0) != 0) continue;
        std::istringstream fields(row);
        std::string field;
        // Each read overwrites field, so after four of them (skill, seed, scene, score) it holds
        // the score. A new column before the score needs this count changed.
        for (int i = 0; i < 4; ++i) std::getline(fields, field, ',');
        scores.push_back(std::stod(field));
    }
    std::sort(scores.begin(), scores.end());
    // No row of that skill: -1 keeps the code below from indexing an empty vector.
    if (scores.empty()) return -1.0;
    const std::size_t n = scores.size();
    // With 4 runs per skill this is the mean of the sorted scores at indexes 1 and 2.
    return n % 2 ? scores[n / 2] : (scores[n / 2 - 1] + scores[n / 2]) / 2.0;
}

bool IsPng(const std::filesystem::path& file) {
    // Compares just the 8-byte PNG signature; the image itself is not decoded. The signature
    // contains both CR LF and a lone LF, so the file has to be read without newline translation.
    return zd::test::ReadFile(file).rfind("\x89PNG\r\n\x1a\n", 0) == 0;
}

TEST(Lab, ASmallLabWritesEveryRunTheSummaryAndThePlots) {
    zd::test::TempDir dir;
    std::ostringstream out, progress;
    ASSERT_EQ(RunLab(SmallLab(dir / "report", 3), out, progress, false), 0) << progress.str();

    const std::vector<std::string> csv = Lines(zd::test::ReadFile(dir / "report/runs.csv"));
    // The header and 8 runs.
    ASSERT_EQ(csv.size(), 9u);
    EXPECT_EQ(csv[0], "skill,seed,scene,score,seconds,passes,crashed,coins");
    EXPECT_EQ(csv[1].rfind("0.10,11,RaceCar2,", 0), 0u) << csv[1];
    // Row 5 is the first of the second skill: the header is row 0 and the four runs at 0.10 fill
    // rows 1 to 4. The seeds start again at 11, so both skills meet the same seeds and scenes.
    EXPECT_EQ(csv[5].rfind("0.90,11,RaceCar2,", 0), 0u) << "by skill, then seed: " << csv[5];
    EXPECT_EQ(csv[6].rfind("0.90,12,RaceCar3,", 0), 0u) << "the race scenes in turn: " << csv[6];

    const std::string summary = zd::test::ReadFile(dir / "report/summary.md");
    for (const char* piece : {"| skill | runs | crashed | score p10 | median | p90 |",
                              "| 0.90 | blokkf1 | 119,999 |", "head start of 500 points"})
        EXPECT_NE(summary.find(piece), std::string::npos) << piece << "\n" << summary;
    // 8 runs shared by two skills make 4 in this row.
    EXPECT_NE(out.str().find("| 0.10 | 4 |"), std::string::npos) << "the tables on the terminal too:\n"
                                                                 << out.str();
    EXPECT_TRUE(IsPng(dir / "report/scores.png"));
    EXPECT_TRUE(IsPng(dir / "report/balance.png"));

    // Medians are compared so that a single very good or very bad run does not decide the result.
    EXPECT_GT(MedianScore(csv, "0.90"), MedianScore(csv, "0.10"))
        << zd::test::ReadFile(dir / "report/runs.csv");
}

TEST(Lab, TheSameSeedsGiveTheSameCsvOnAnyNumberOfWorkers) {
    zd::test::TempDir dir;
    std::ostringstream out, progress;
    LabOptions one = SmallLab(dir / "one", 1), three = SmallLab(dir / "three", 3);
    // Only the CSV files are compared, so drawing the plots would just cost time.
    one.plots = three.plots = false;
    ASSERT_EQ(RunLab(one, out, progress, false), 0) << progress.str();
    ASSERT_EQ(RunLab(three, out, progress, false), 0) << progress.str();
    const std::string first = zd::test::ReadFile(dir / "one/runs.csv");
    // Checked first, because two empty files would also compare equal.
    EXPECT_EQ(Lines(first).size(), 9u);
    EXPECT_EQ(first, zd::test::ReadFile(dir / "three/runs.csv"));
}

TEST(Lab, TheProjectsRaceScenesAreThoseWithADriveRun) {
    std::string error;
    const std::vector<std::string> scenes = ProjectRaceScenes(zd::DefaultAssetsFolder(), error);
    // The order matters as well as the names: the runs take the scenes in turn, which is why seed
    // 11 above plays RaceCar2 and seed 12 plays RaceCar3.
    EXPECT_EQ(scenes, (std::vector<std::string>{"RaceCar2", "RaceCar3", "RaceCar4", "RaceCar5", "RaceCar6"}))
        << error;
}

TEST(Lab, ARunThatCannotBePlayedFailsTheLabNamingIt) {
    zd::test::TempDir dir;
    std::ostringstream out, progress;
    LabOptions o = SmallLab(dir / "report", 2);
    // One run for each of the two skills, both in the missing scene, which gives the "2 of 2"
    // below.
    o.runs = 2;
    o.scenes = {"NoSuchScene"};
    EXPECT_EQ(RunLab(o, out, progress, false), 1);
    EXPECT_NE(progress.str().find("NoSuchScene"), std::string::npos) << progress.str();
    EXPECT_NE(progress.str().find("2 of 2 runs could not be played"), std::string::npos) << progress.str();
}

TEST(LabRun, TheHeadStartAddsItsPointsAndChangesNothingElse) {
    LabJob job;
    job.skill = 0.6f;
    job.seed = 5;
    job.scene = "RaceCar2";
    job.timeLimit = 40.0;
    const LabRunResult plain = PlayLabRun(job, zd::DefaultAssetsFolder());
    // The same job object is played again with this one switch changed, so any other difference
    // between the results comes from the head start.
    job.headStart = true;
    const LabRunResult headStart = PlayLabRun(job, zd::DefaultAssetsFolder());
    ASSERT_TRUE(plain.error.empty()) << plain.error;
    EXPECT_EQ(headStart.score, plain.score + 500);
    EXPECT_EQ(headStart.passes, plain.passes);
    // Exact equality is intended: the same seed must replay the same run, frame by frame.
    EXPECT_EQ(headStart.seconds, plain.seconds);
    EXPECT_EQ(headStart.frames, plain.frames);
    // Coins are compared with the score only for a run that ended in a crash; one stopped by the
    // 40 s limit is left unchecked here.
    if (plain.crashed) {
        EXPECT_EQ(headStart.coins, headStart.score);
    }
}

struct OptionCase {
    std::vector<std::string> args;
    const char* error;  // nullptr: accepted
};

TEST(LabOptions, MistakesAreNamed) {
    const OptionCase cases[] = {
        {{"--runs", "2000", "--skills", "0.3,0.6,0.9", "--out", "report/"}, nullptr},
        {{"--runs", "0"}, "--runs needs a positive whole number, not '0'"},
        {{"--runs", "2", "--skills", "0.1,0.2,0.3"}, "--runs 2 is fewer than one run per skill"},
        {{"--skills", "0.3,1.5"}, "--skills needs skills from 0 to 1 separated by commas, not '0.3,1.5'"},
        {{"--skills", "0.3,,0.6"}, "--skills needs skills from 0 to 1 separated by commas, not '0.3,,0.6'"},
        {{"--time-limit", "-5"}, "--time-limit needs a positive number of seconds, not '-5'"},
        {{"--jobs"}, "--jobs needs a whole number"},
        {{"--frobnicate"}, "unknown argument '--frobnicate' (try --help)"},
    };
    // The first case also shows that the runs need not divide evenly, as 2000 over three skills
    // does not. Errors are compared as whole messages, so rewording one in the parser means
    // changing it here too.
    for (const OptionCase& c : cases) {
        std::string error;
        const auto parsed = ParseLabOptions(c.args, error);
        if (!c.error) {
            ASSERT_TRUE(parsed) << error;
            // The expected list is fixed, so another accepted case has to use these same three
            // skills.
            EXPECT_EQ(parsed->skills, (std::vector<float>{0.3f, 0.6f, 0.9f}));
        } else {
            EXPECT_FALSE(parsed) << c.args[0];
            EXPECT_EQ(error, c.error);
        }
    }
}

}  // namespace
