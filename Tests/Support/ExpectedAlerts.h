// Waiting for the alert a test expects by what it says, and answering it, so
// that an alert that comes late or one too many is never taken for another.
#ifndef TESTS_SUPPORT_EXPECTED_ALERTS_H
#define TESTS_SUPPORT_EXPECTED_ALERTS_H

#include <InterfaceDefs.h>

#include <string>

class BAlert;

// The shown alert that says "title: text", waited for as long as reading a
// large file can take under the sanitizers on a loaded machine. Every other
// alert that shows meanwhile is a failure of the test: it is reported with
// its words and answered with its first button, and the wait goes on. Null
// when the expected alert did not come.
BAlert* WaitForAlertSaying(const std::string& title, const std::string& text);

// Presses the key in the alert (Enter: its last button, Escape: its first of
// several) and waits until it has left the display; false if it stays.
bool AnswerAlert(BAlert* alert, char key = B_ENTER);

// Waits for the alert that tells "title: text", as WaitForAlertSaying does,
// and answers it with its one button. Its not coming, having more buttons or
// staying after the answer is a failure of the test; false when it did not
// come.
bool AnswerAlertSaying(const std::string& title, const std::string& text);

#endif
