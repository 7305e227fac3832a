// The company's and an employee's year-end facts files: what they read back, the EIN
// rule, and the damage they refuse.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "store/company_file.h"
#include "store/w2_file.h"

namespace corvella {
namespace {

// Reads `bytes` with `read`, expecting a ReadError that names the file and says `said`.
template <class Read>
void expectRefused(Read read, const char* bytes, const char* file, const char* said) {
    SCOPED_TRACE(bytes);
    try {
        // The bytes arrive as a const char* and the file name is passed through, so the error can
        // be checked for naming that file.
        read(bytes, file);
        ADD_FAILURE() << "read";
    } catch (const ReadError& e) {
        EXPECT_EQ(e.file, file);
        EXPECT_NE(std::string(e.what()).find(said), std::string::npos) << e.what();
    }
}

TEST(CompanyFile, WhatIsWrittenReadsBackTheSame) {
    // The third case has a non-ASCII legal name, which must read back byte for byte.
    const CompanyFacts facts[] = {
        CompanyFacts{},
        CompanyFacts{.legalName = "Acme Tools, Inc.",
                     .tradeName = "Acme",
                     .address = "12 Main St.",
                     .cityStateZip = "Albany, NY 12207",
                     .ein = "123456789",
                     .stateId = "NY-0042",
                     .deposit = DepositSchedule::Semiweekly},
        CompanyFacts{.legalName = "Café Müller"},
    };
    for (const CompanyFacts& c : facts)
        EXPECT_EQ(readCompanyFile(writeCompanyFile(c), "Company.sav"), c);
    // Layout 1 is a "1" line, then seven quoted fields ending with the deposit schedule as a
    // lowercase word.
    EXPECT_EQ(writeCompanyFile(facts[1]),
              "1\r\n\"Acme Tools, Inc.\",\"Acme\",\"12 Main St.\",\"Albany, NY 12207\","
              "\"123456789\",\"NY-0042\",\"semiweekly\"\r\n");
}

TEST(CompanyFile, DamageAndLaterLayoutsAreRefusedNamingTheLineAndField) {
    const struct {
        const char* bytes;
        const char* said;
    } cases[] = {
        {"1\r\n\"A\",\"\",\"\",\"\",\"12345678\",\"\",\"monthly\"\r\n", "line 2: the EIN"},
        {"1\r\n\"A\",\"\",\"\",\"\",\"12-3456789\",\"\",\"monthly\"\r\n", "the EIN"},
        {"1\r\n\"A\",\"\",\"\",\"\",\"\",\"\",\"weekly\"\r\n", "deposit schedule"},
        {"1\r\n\"A\",\"\",\"\",\"\",\"\",\"monthly\"\r\n", "line 2"},
        {"1\r\n\"A\",\"\",\"\",\"\",\"\",\"\",\"monthly\",\"x\"\r\n", "line 2"},
        {"3\r\n\"A\",\"\",\"\",\"\",\"\",\"\",\"monthly\"\r\n", "later version of Corvella"},
        {"2\r\n\"A\",\"\",\"\",\"\",\"\",\"\",\"monthly\"\r\n", "ends early"},
        {"one\r\n\"A\",\"\",\"\",\"\",\"\",\"\",\"monthly\"\r\n", "line 1: the layout number"},
        {"0\r\n", "line 1: the layout number"},
        {"1\r\n", "ends early"},
        {"", "ends early"},
        {"1\r\n\"A\",\"\",\"\",\"\",\"\",\"\",\"monthly\"\r\nmore\r\n", "line 3"},
    };
    for (const auto& c : cases) expectRefused(readCompanyFile, c.bytes, "Company.sav", c.said);
}

// The bank's facts for direct deposit go on a third line, layout 2; a file without them
// stays layout 1, to the byte, for the versions before.
TEST(CompanyFile, DirectDepositFactsMakeLayoutTwo) {
    // With no direct deposit facts, the writer keeps layout 1, and the same bytes read back to the
    // same facts.
    const CompanyFacts plain{.legalName = "Acme Tools, Inc.",
                             .ein = "123456789",
                             .deposit = DepositSchedule::Semiweekly};
    const std::string layout1 =
        "1\r\n\"Acme Tools, Inc.\",\"\",\"\",\"\",\"123456789\",\"\",\"semiweekly\"\r\n";
    EXPECT_EQ(writeCompanyFile(plain), layout1);
    EXPECT_EQ(readCompanyFile(layout1, "Company.sav"), plain);

    CompanyFacts ach = plain;
    ach.achDestination = "011000015";
    ach.achDestinationName = "FIRST BANK OF TESTING";
    ach.achOrigin = "1123456789";
    ach.achOriginName = "ACME TOOLS, INC.";
    ach.achCompanyId = "1123456789";
    ach.achOdfi = "021000021";
    // Layout 2 adds a third line of six quoted fields: destination, destination name, origin,
    // origin name, company ID and originating bank routing number.
    const std::string layout2 =
        "2\r\n\"Acme Tools, Inc.\",\"\",\"\",\"\",\"123456789\",\"\",\"semiweekly\"\r\n"
        "\"011000015\",\"FIRST BANK OF TESTING\",\"1123456789\",\"ACME TOOLS, INC.\","
        "\"1123456789\",\"021000021\"\r\n";
    EXPECT_EQ(writeCompanyFile(ach), layout2);
    EXPECT_EQ(readCompanyFile(layout2, "Company.sav"), ach);

    // One fact alone is kept too.
    CompanyFacts one = plain;
    // A single direct deposit fact is enough to switch to layout 2. achFactMissing names a fact
    // that is still empty, or returns nullopt once all six are set.
    one.achOdfi = "021000021";
    EXPECT_EQ(writeCompanyFile(one).substr(0, 3), "2\r\n");
    EXPECT_EQ(readCompanyFile(writeCompanyFile(one), "Company.sav"), one);
    EXPECT_EQ(achFactMissing(one), "the immediate destination");
    EXPECT_EQ(achFactMissing(ach), std::nullopt);
    CompanyFacts noOdfi = ach;
    noOdfi.achOdfi.clear();
    EXPECT_EQ(achFactMissing(noOdfi), "the originating bank's routing number");
}

// Unlike the deposit file, these messages quote the bad value, since none of it is an employee's
// account number.
TEST(CompanyFile, DirectDepositFactsABankCannotTakeAreRefused) {
    const std::string line2 = "\"A\",\"\",\"\",\"\",\"\",\"\",\"monthly\"\r\n";
    const struct {
        std::string line3;
        const char* said;
    } cases[] = {
        {"\"011000016\",\"B\",\"1\",\"O\",\"1\",\"021000021\"\r\n",
         "line 3: the immediate destination \"011000016\" fails its check digit"},
        {"\"011000015\",\"B\",\"1\",\"O\",\"1\",\"02100002\"\r\n",
         "line 3: the originating bank's routing number \"02100002\" is not 9 digits"},
        {"\"011000015\",\"B\",\"12345678901\",\"O\",\"1\",\"021000021\"\r\n",
         "line 3: the immediate origin \"12345678901\" is longer than 10"},
        {"\"011000015\",\"" + std::string(24, 'B') + "\",\"1\",\"O\",\"1\",\"021000021\"\r\n",
         "line 3: the immediate destination name"},
        {"\"011000015\",\"B\",\"1\",\"Caf\xc3\xa9\",\"1\",\"021000021\"\r\n",
         "line 3: the immediate origin name"},
        {"\"011000015\",\"B\",\"1\",\"O\",\"1\"\r\n", "line 3"},
        {"\"011000015\",\"B\",\"1\",\"O\",\"1\",\"021000021\",\"x\"\r\n", "line 3"},
    };
    for (const auto& c : cases)
        expectRefused(readCompanyFile, ("2\r\n" + line2 + c.line3).c_str(), "Company.sav", c.said);

    // The writer applies the same checks and throws RangeError for a bad check digit, an over-long
    // company ID, or a tab in a name.
    EXPECT_THROW(writeCompanyFile(CompanyFacts{.achOdfi = "021000022"}), RangeError);
    EXPECT_THROW(writeCompanyFile(CompanyFacts{.achCompanyId = "12345678901"}), RangeError);
    EXPECT_THROW(writeCompanyFile(CompanyFacts{.achOriginName = "Acme\tTools"}), RangeError);
}

// Fields are quoted without any escape, so an embedded quote or line break cannot be written. An
// EIN that is not nine digits is refused as well.
TEST(CompanyFile, TextsTheFileCannotKeepAreNotWritten) {
    EXPECT_THROW(writeCompanyFile(CompanyFacts{.legalName = "Acme \"Tools\""}), RangeError);
    EXPECT_THROW(writeCompanyFile(CompanyFacts{.address = "12 Main St.\nSuite 4"}), RangeError);
    EXPECT_THROW(writeCompanyFile(CompanyFacts{.ein = "12345"}), RangeError);
}

// Only two forms are accepted: nine digits, or two digits, one hyphen and seven digits. Any other
// hyphen place, extra hyphen, space, letter or count is refused.
TEST(Ein, NineDigitsWithOrWithoutTheHyphen) {
    const struct {
        const char* typed;
        const char* digits;  // null: refused
    } cases[] = {
        {"123456789", "123456789"}, {"12-3456789", "123456789"},
        {"12345678", nullptr},      {"1234567890", nullptr},
        {"123-456789", nullptr},    {"12-345-6789", nullptr},
        {"12 3456789", nullptr},    {"1234567-89", nullptr},
        {"AB-CDEFGHI", nullptr},    {"", nullptr},
        {"-123456789", nullptr},    {"12--3456789", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto digits = einDigits(c.typed);
        if (c.digits) {
            ASSERT_TRUE(digits);
            EXPECT_EQ(*digits, c.digits);
        } else {
            EXPECT_FALSE(digits);
        }
    }
    // einText puts the hyphen after the first two digits and leaves an empty EIN empty.
    EXPECT_EQ(einText("123456789"), "12-3456789");
    EXPECT_EQ(einText(""), "");
}

// Heading texts that are placeholders, such as "Company", "Address", "Zip Code" and "ID Number",
// become empty facts. An ID that is not an EIN, like "NY 1234", is dropped, and a hyphenated EIN
// is kept as nine digits.
TEST(CompanyFile, TheFirstFactsComeFromTheHeadingWithoutItsPlaceholders) {
    const struct {
        CompanyHeader heading;
        CompanyFacts facts;
    } cases[] = {
        {{"Acme", "12 Main St.", "Albany, NY 12207", "12-3456789"},
         {.legalName = "Acme",
          .address = "12 Main St.",
          .cityStateZip = "Albany, NY 12207",
          .ein = "123456789"}},
        {{"Acme", "Address", "Zip Code", "ID Number"}, {.legalName = "Acme"}},
        {{"Company", "", "", "NY 1234"}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(companyFromHeader(c.heading), c.facts);
}

// The cases include non-ASCII names and a second line holding only a locality.
TEST(W2File, WhatIsWrittenReadsBackTheSame) {
    const W2Facts facts[] = {
        W2Facts{},
        W2Facts{.first = "Mary",
                .middle = "J",
                .last = "O'Brien-Smith",
                .suffix = "Jr.",
                .statutory = true,
                .retirementPlan = false,
                .thirdPartySick = true},
        W2Facts{.first = "Zoë", .middle = "É", .retirementPlan = true},
        W2Facts{.first = "Ann", .state = "OH", .locality = "Columbus"},
        W2Facts{.locality = "Saint-Étienne Township"},
    };
    for (const W2Facts& w : facts) EXPECT_EQ(readW2File(writeW2File(w), "E.w2i"), w);
    // The W-2 file has no layout line. Its first line is four quoted name fields, then the
    // statutory, retirement plan and third-party sick flags as bare 1 or 0.
    EXPECT_EQ(writeW2File(facts[1]), "\"Mary\",\"J\",\"O'Brien-Smith\",\"Jr.\",1,0,1\r\n");
    // The state and locality make a second line, only when there is one to keep.
    EXPECT_EQ(writeW2File(facts[3]), "\"Ann\",\"\",\"\",\"\",0,0,0\r\n\"OH\",\"Columbus\"\r\n");
}

// The middle initial must be a single letter, and each box must be exactly 0 or 1. The first line
// needs seven fields with no stray quote. A state must be two capital letters, as in "OH", and no
// third line is allowed.
TEST(W2File, DamageIsRefusedNamingTheLineAndField) {
    const struct {
        const char* bytes;
        const char* said;
    } cases[] = {
        {"\"Mary\",\"JK\",\"Smith\",\"\",0,0,0\r\n", "middle initial \"JK\""},
        {"\"Mary\",\"7\",\"Smith\",\"\",0,0,0\r\n", "middle initial"},
        {"\"Mary\",\"\",\"Smith\",\"\",2,0,0\r\n", "statutory employee box"},
        {"\"Mary\",\"\",\"Smith\",\"\",0,-1,0\r\n", "retirement plan box"},
        {"\"Mary\",\"\",\"Smith\",\"\",0,0,x\r\n", "line 1"},
        {"\"Mary\",\"\",\"Smith\",\"\",0,0\r\n", "line 1"},
        {"\"Mary\",\"\",\"Smith\",\"\",0,0,0,0\r\n", "line 1"},
        {"\"Ma\"ry\",\"\",\"Smith\",\"\",0,0,0\r\n", "quote"},
        {"\"Mary\",\"\",\"Smith\",\"\",0,0,0\r\nmore\r\n", "line 2"},
        {"\"Mary\",\"\",\"Smith\",\"\",0,0,0\r\n\"Ohio\",\"\"\r\n", "state \"Ohio\""},
        {"\"Mary\",\"\",\"Smith\",\"\",0,0,0\r\n\"oh\",\"\"\r\n", "state \"oh\""},
        {"\"Mary\",\"\",\"Smith\",\"\",0,0,0\r\n\"OH\",\"X\"\r\nmore\r\n", "line 3"},
    };
    for (const auto& c : cases) expectRefused(readW2File, c.bytes, "E.w2i", c.said);
    // The writer refuses the same things the reader does: a two-letter initial, a line break or
    // quote in a name, or a state that is not two capital letters.
    EXPECT_THROW(writeW2File(W2Facts{.middle = "JK"}), RangeError);
    EXPECT_THROW(writeW2File(W2Facts{.last = "Smith\r\n"}), RangeError);
    EXPECT_THROW(writeW2File(W2Facts{.first = "\"Bud\""}), RangeError);
    EXPECT_THROW(writeW2File(W2Facts{.state = "Ohio"}), RangeError);
}

}  // namespace
}  // namespace corvella
