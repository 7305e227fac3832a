/*
 * Moves the employer's facts between CompanyFacts and the Company window's boxes. show fills every
 * box from the facts, and take reads them back, throwing on the first box that cannot be stored.
 * The six direct deposit facts travel through kAchBoxes, a single table of member pointers walked
 * in both directions, so in this file a new bank fact needs only one more row there.
 */
#include "shell/company_screen.h"

#include "common/errors.h"
#include "common/format.h"
#include "common/stored_text.h"

namespace corvella {

namespace {

// Each row pairs a box on the screen with the matching CompanyFacts member and with the control
// name that a ConversionError reports.
struct AchBox {
    TextBox CompanyScreen::*box;
    std::string CompanyFacts::*member;
    const char* name;
};
constexpr AchBox kAchBoxes[] = {
    {&CompanyScreen::txtAchDestination, &CompanyFacts::achDestination, "txtAchDestination"},
    {&CompanyScreen::txtAchDestinationName, &CompanyFacts::achDestinationName,
     "txtAchDestinationName"},
    {&CompanyScreen::txtAchOrigin, &CompanyFacts::achOrigin, "txtAchOrigin"},
    {&CompanyScreen::txtAchOriginName, &CompanyFacts::achOriginName, "txtAchOriginName"},
    {&CompanyScreen::txtAchCompanyId, &CompanyFacts::achCompanyId, "txtAchCompanyId"},
    {&CompanyScreen::txtAchOdfi, &CompanyFacts::achOdfi, "txtAchOdfi"},
};

}  // namespace

void CompanyScreen::show(const CompanyFacts& c) {
    txtLegalName.text = c.legalName;
    txtTradeName.text = c.tradeName;
    txtCoAddress.text = c.address;
    txtCoCityStateZip.text = c.cityStateZip;
    txtEin.text = einText(c.ein);
    txtStateId.text = c.stateId;
    cboDepositSchedule.text = kDepositSchedules[static_cast<size_t>(c.deposit)];
    for (const AchBox& b : kAchBoxes) (this->*b.box).text = c.*b.member;
}

namespace {

// The text is stored as typed, without trimming. storedTextProblem decides whether it can be kept,
// and any complaint is raised against the box's control name.
std::string stored(const TextBox& box, const char* control) {
    if (auto problem = storedTextProblem(box.text))
        throw ConversionError(control, box.text, *problem);
    return box.text;
}

}  // namespace

CompanyFacts CompanyScreen::take() const {
    CompanyFacts c;
    c.legalName = stored(txtLegalName, "txtLegalName");
    c.tradeName = stored(txtTradeName, "txtTradeName");
    c.address = stored(txtCoAddress, "txtCoAddress");
    c.cityStateZip = stored(txtCoCityStateZip, "txtCoCityStateZip");
    // An EIN not known yet may stay empty; anything typed must be one.
    const size_t from = txtEin.text.find_first_not_of(' ');
    // Only spaces are trimmed: "  12-3456789 " is checked as "12-3456789". A box holding spaces
    // alone leaves c.ein at its default.
    if (from != std::string::npos) {
        const std::string ein =
            txtEin.text.substr(from, txtEin.text.find_last_not_of(' ') + 1 - from);
        auto digits = einDigits(ein);
        if (!digits)
            throw ConversionError("txtEin", ein,
                                  "is not 9 digits; enter it as NN-NNNNNNN or as 9 digits");
        c.ein = *digits;
    }
    c.stateId = stored(txtStateId, "txtStateId");
    // Any text other than the second schedule, an empty box included, is taken as Monthly.
    c.deposit = cboDepositSchedule.text == kDepositSchedules[1] ? DepositSchedule::Semiweekly
                                                                : DepositSchedule::Monthly;
    // Unlike the other texts, bank facts are trimmed. achFactProblem is told which member it is
    // checking, so each fact gets its own rule, and the trimmed value is what is kept.
    for (const AchBox& b : kAchBoxes) {
        const std::string value = trimmedBlanks((this->*b.box).text);
        if (auto problem = achFactProblem(b.member, value))
            throw ConversionError(b.name, value, *problem);
        c.*b.member = value;
    }
    return c;
}

}  // namespace corvella
