#include "display/Display.h"

#include <HeadlessDisplay.h>

#include <mutex>

namespace display {

namespace {

struct Choice {
	std::mutex lock;
	bool headless = false;
	// The display lives until the process ends: window threads may still
	// hand it pictures while the process exits, so it is never destroyed.
	Display* running = nullptr;
};

// Never destroyed, like the display it holds.
Choice& TheChoice()
{
	static Choice* choice = new Choice;
	return *choice;
}

} // namespace

Display& TheDisplay()
{
	Choice& choice = TheChoice();
	std::lock_guard<std::mutex> hold(choice.lock);
	if (choice.running == nullptr)
		choice.running = (choice.headless ? MakeHeadlessDisplay() : MakeSdlDisplay()).release();
	return *choice.running;
}

Display* RunningDisplay()
{
	Choice& choice = TheChoice();
	std::lock_guard<std::mutex> hold(choice.lock);
	return choice.running;
}

bool UseHeadless()
{
	Choice& choice = TheChoice();
	std::lock_guard<std::mutex> hold(choice.lock);
	if (choice.running != nullptr)
		return choice.headless;
	choice.headless = true;
	return true;
}

} // namespace display

bool headless::Use()
{
	return display::UseHeadless();
}
