import { screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { selectUser } from "@/core/store";
import { shownToasts } from "@/test/toastRecorder";
import { setTestLanguage } from "@/test/calendarI18n";
import { changes, renderCalendarPage, type ServiceAnswer } from "@/test/calendarPages";
import { BookingProfilePage } from "./BookingProfilePage";

vi.mock("@/core/toast", () => import("@/test/toastRecorder"));

beforeAll(() => setTestLanguage("en-US"));
beforeEach(() => void (shownToasts.length = 0));

const profile = {
  display_name: "Ana L.",
  bio: null,
  accent_color: "#4f8fe8",
  cover_url: null,
  logo_url: null,
};

function openProfile(
  answers: { profile?: ServiceAnswer; handle?: ServiceAnswer; page?: ServiceAnswer } = {},
) {
  return renderCalendarPage(<BookingProfilePage />, {
    path: "/booking/profile",
    pattern: "/booking/profile",
    state: null,
    user: { name: "Ana López", handle: null },
    service: (r) => {
      if (r.path === "me/booking-profile" && r.method === "GET") return answers.profile ?? { data: profile };
      if (r.path === "me/profile") return answers.handle ?? { data: { handle: "studio-nine" } };
      if (r.path === "me/booking-profile") return answers.page ?? { data: profile };
      return undefined;
    },
  });
}

const handleField = () => screen.getByRole("textbox", { name: "Username" });
const save = () => userEvent.click(screen.getByRole("button", { name: "Save" }));

describe("the public page profile", () => {
  it("saves the handle first, trimmed and lower-cased, then the page, and keeps Save off for a bad handle", async () => {
    const { sent, store } = await openProfile();
    expect(await screen.findByRole("textbox", { name: "Name on the page" })).toHaveValue("Ana L.");
    expect(screen.getByText("AL")).toBeVisible();
    expect(handleField()).toHaveAttribute("aria-invalid", "true");
    expect(screen.getByRole("button", { name: "Save" })).toBeDisabled();
    for (const bad of ["ab", "-studio", "studio-"]) {
      await userEvent.clear(handleField());
      await userEvent.type(handleField(), bad);
      expect(screen.getByRole("button", { name: "Save" })).toBeDisabled();
    }
    await userEvent.clear(handleField());
    await userEvent.type(handleField(), " Studio-Nine ");
    await userEvent.type(screen.getByRole("textbox", { name: "About you" }), "  ");
    await save();
    await waitFor(() =>
      expect(changes(sent)).toEqual([
        { call: "PATCH me/profile", body: { handle: "studio-nine" } },
        {
          call: "PATCH me/booking-profile",
          body: { accent_color: "#4f8fe8", bio: null, display_name: "Ana L." },
        },
      ]),
    );
    expect(selectUser(store.getState())?.handle).toBe("studio-nine");
    expect(shownToasts).toEqual([{ label: "Page saved.", variant: "success" }]);
  });

  it("stops after a refused handle and shows the service's message under it", async () => {
    const taken = {
      status: 422,
      body: {
        errors: [
          { title: "Invalid", detail: "This username is already taken.", source: { pointer: "/handle" } },
        ],
      },
    };
    const { sent } = await openProfile({ handle: taken });
    await screen.findByRole("textbox", { name: "Name on the page" });
    await userEvent.type(handleField(), "studio-nine");
    await save();
    expect(
      await screen.findByText("This username is already taken.", { selector: "[slot=errorMessage], *" }),
    ).toBeVisible();
    expect(changes(sent)).toEqual([{ call: "PATCH me/profile", body: { handle: "studio-nine" } }]);
    expect(shownToasts).toEqual([{ label: "This username is already taken.", variant: "danger" }]);
  });

  it("without a page profile (404) shows only the photo and the handle, and saves only the handle", async () => {
    const { sent } = await openProfile({ profile: { status: 404 } });
    await userEvent.type(await screen.findByRole("textbox", { name: "Username" }), "studio-nine");
    expect(screen.queryByRole("textbox", { name: "Name on the page" })).toBeNull();
    expect(screen.getByRole("button", { name: "Change photo" })).toBeVisible();
    await save();
    await waitFor(() => expect(shownToasts).toEqual([{ label: "Page saved.", variant: "success" }]));
    expect(changes(sent)).toEqual([{ call: "PATCH me/profile", body: { handle: "studio-nine" } }]);
  });
});
