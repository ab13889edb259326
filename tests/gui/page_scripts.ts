// Scripts run in a page over WebDriver; each is a function body (the async ones end through their last argument).

/** Resolves once a fresh setInterval has ticked twice: the page's timers run. */
export const waitForTimerTicks = `
  const done = arguments[arguments.length - 1];
  let ticks = 0;
  const id = setInterval(() => { ticks += 1; if (ticks === 2) { clearInterval(id); done(ticks); } }, 50);
`;
