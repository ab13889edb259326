import { describe, expect, it } from "vitest";
import {
  isChipSelected,
  notificationSwitches,
  reminderChipChange,
  switchValue,
  webhookAddress,
  type ReminderChip,
} from "./rules";

describe("default reminder chips", () => {
  it.each<[unknown, ReminderChip, unknown]>([
    [[10, 1440], 10, { reminder_minutes: [1440] }],
    [[10, 1440], 60, { reminder_minutes: [1440, 60, 10] }],
    [[10, 1440], "off", { reminder_minutes: [] }],
    [[], "off", null],
    [[0, -5], "off", null],
    [undefined, 15, { reminder_minutes: [15] }],
    [[30, 30, "x"], 30, { reminder_minutes: [] }],
  ])("with %j, pressing %j sends %j", (list, chip, sent) => {
    expect(reminderChipChange(list, chip)).toEqual(sent);
  });

  it.each<[unknown, ReminderChip, boolean]>([
    [[], "off", true],
    [[0], "off", true],
    [[10], "off", false],
    [[10, 1440], 1440, true],
    [[10], 5, false],
  ])("with %j, chip %j is selected: %j", (list, chip, selected) => {
    expect(isChipSelected(list, chip)).toBe(selected);
  });
});

describe("notification switches", () => {
  it("show evening off and changes and travel on while the service leaves them out", () => {
    const shown = Object.fromEntries(
      notificationSwitches.map((s) => [
        s.field,
        switchValue({ reminder_minutes: [], briefing_push: true, briefing_email: false }, s),
      ]),
    );
    expect(shown).toEqual({
      briefing_push: true,
      briefing_email: false,
      evening_push: false,
      change_push: true,
      travel_push: true,
    });
  });

  it("show what the service sent when it sent it", () => {
    const sent = { evening_push: true, change_push: false, travel_push: false };
    expect(notificationSwitches.map((s) => switchValue(sent, s))).toEqual([false, false, true, false, false]);
  });
});

describe("webhookAddress", () => {
  it.each([
    ["https://ha.example.com/api/webhook/abc", "https://ha.example.com/api/webhook/abc"],
    ["  https://ha.example.com/x \n", "https://ha.example.com/x"],
    ["http://ha.example.com/x", null],
    ["HTTPS://ha.example.com/x", null],
    ["ftp://ha.example.com", null],
    ["https://", null],
    ["https:// ha.example.com", null],
    ["https://ha.example.com/a b", null],
    ["", null],
    ["ha.example.com", null],
  ])("%j gives %j", (text, address) => {
    expect(webhookAddress(text)).toBe(address);
  });
});
