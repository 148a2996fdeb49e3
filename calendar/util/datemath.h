#pragma once

// Date arithmetic of the Gregorian calendar for the month page, the hit test and the
// printed page. Months 1 to 12, weekdays 0 (Sunday) to 6, occurrences 1 to 5. Every
// function is plain arithmetic: the page calls them for every day and every list entry.

int DayOfWeek(int day, int month, int year);
int IsLeapYear(int year);
int DaysInMonth(int month, int year);
// Day of the n-th such weekday; for n = 5 it can lie past the month's end and then
// matches no day.
int NthWeekdayDay(int n, int weekday, int month, int year);
// Day of the last such weekday; 0 for a weekday outside 0 to 6.
int LastWeekdayDay(int weekday, int month, int year);
// Easter Sunday (Gregorian computus); always 1.
int EasterDate(int year, int* day, int* month);
// Age of the moon in days, 0 (new) to 29; 15 is full moon.
int MoonAge(int day, int month, int year);
