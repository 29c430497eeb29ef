/*
 * Turns a debug message into the text to show for it: the code in what picks the field to read and
 * its format. The two helpers fetch the text and number fields that several codes share. A code
 * outside 100001 to 100008 gives an empty string.
 */
#include <CommonUtils.h>

#include <Message.h>
#include <TextFormat.h>

namespace {

std::string StringField(BMessage* theMessage)
{
	const char* theText = "";
	theMessage->FindString("T", &theText);
	return theText;
}

long NumberField(BMessage* theMessage)
{
	int32 n = 0;
	theMessage->FindInt32("N", &n);
	return n;
}

}

std::string DebugText(BMessage* theMessage)
{
	switch (theMessage->what) {
		case 100001:
			return StringField(theMessage);
		case 100002:
			return FormatText("%ld ", NumberField(theMessage));
		case 100003:
			// No space follows the number: "n=" with 5 gives "n=5".
			return StringField(theMessage) + FormatText("%ld", NumberField(theMessage));
		case 100004: {
			BPoint thePosn;
			theMessage->FindPoint("P", &thePosn);
			return FormatText(" %6.2f %6.2f ", thePosn.x, thePosn.y);
		}
		case 100005: {
			float x = 0;
			theMessage->FindFloat("R", &x);
			return FormatText("%f ", x);
		}
		case 100006: {
			double x = 0;
			theMessage->FindDouble("D", &x);
			return FormatText("%f ", (float)x);
		}
		case 100007: {
			int64 n = 0;
			theMessage->FindInt64("N", &n);
			return FormatText("%lld ", (long long)n);
		}
		case 100008: {
			bool p = false;
			theMessage->FindBool("B", &p);
			return p ? " T " : " F ";
		}
		default:
			return std::string();
	}
}
