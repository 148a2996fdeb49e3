#pragma once

// Starts the calendar accessory, which lies beside the program, and does not wait for it.
// Every window with a Calendar button calls this.
void shell_run_calendar();
