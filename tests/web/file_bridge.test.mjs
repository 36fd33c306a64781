// The page side of the file bridge (assets/web/file_bridge.js) in headless Chromium: real file
// inputs, real FileReaders and real downloads, checked through the page globals the program polls.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const script = fs.readFileSync(path.join(root, "assets/web/file_bridge.js"), "utf8");
const fixture = (name) => path.join(root, "tests/fixtures/svg", name);

// The browser is the system's chromium; no browser is ever downloaded.
function findChromium() {
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    const candidate = path.join(dir, "chromium");
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {}
  }
  throw new Error("chromium is not on PATH (Debian package chromium, see scripts/deps)");
}

// Reads can be held back so that a test decides when they start (overlapping picks, a file
// that goes away before it is read), and a reading can be aborted right after it starts.
const HARNESS = `
  window.testHeld = null;
  window.testAbortNames = [];
  for (const method of ["readAsText", "readAsArrayBuffer"]) {
    const real = FileReader.prototype[method];
    FileReader.prototype[method] = function (blob) {
      const start = () => {
        real.call(this, blob);
        if (window.testAbortNames.includes(blob.name)) this.abort();
      };
      if (window.testHeld) window.testHeld.push(start);
      else start();
    };
  }
  // Starts the first n held readings (all of them when n is not given).
  window.testRelease = (n) => {
    const held = window.testHeld || [];
    const now = held.splice(0, n ?? held.length);
    if (held.length === 0) window.testHeld = null;
    now.forEach((start) => start());
  };
  // The name and type each download link asks the browser for.
  window.testDownloads = [];
  document.addEventListener("click", (event) => {
    if (event.target instanceof HTMLAnchorElement && event.target.download)
      window.testDownloads.push(event.target.download);
  }, true);
`;

const PAGE = `<!doctype html><meta charset="utf-8"><title>bridge</title>
<button id="pick" style="width:100px;height:40px">pick</button>
<script>${HARNESS}</script>
<script src="/file_bridge.js"></script>
<script>
  window.testAccept = ".svg,.png";
  window.testMultiple = true;
  document.getElementById("pick").addEventListener("click", () =>
    skivraStartPick(window.testAccept, window.testMultiple));
</script>`;

let server, origin, context, work;

before(async () => {
  server = http.createServer((req, res) => {
    if (req.url === "/file_bridge.js") {
      res.writeHead(200, { "content-type": "text/javascript" });
      res.end(script);
    } else if (req.url === "/") {
      res.writeHead(200, { "content-type": "text/html; charset=utf-8" });
      res.end(PAGE);
    } else {
      res.writeHead(404);
      res.end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  work = fs.mkdtempSync(path.join(os.tmpdir(), "skivra-web-"));
  context = await chromium.launchPersistentContext(path.join(work, "profile"), {
    executablePath: findChromium(),
    headless: true,
    acceptDownloads: true,
    args: [
      "--headless",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
    ],
  });
  // A page that never gets where a test waits fails in seconds, not at the default 30.
  context.setDefaultTimeout(10000);
});

after(async () => {
  await context?.close();
  await new Promise((resolve) => server?.close(resolve));
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

async function openPage() {
  const page = await context.newPage();
  await page.goto(origin + "/");
  return page;
}

// A file in the test's folder; the subfolder lets two files share a name.
function file(name, content, dir = "") {
  const folder = path.join(work, "files", dir);
  fs.mkdirSync(folder, { recursive: true });
  const at = path.join(folder, name);
  fs.writeFileSync(at, content);
  return at;
}

// Clicks the page's button as a user would and answers the picker with the files.
async function pick(page, files) {
  const [chooser] = await Promise.all([page.waitForEvent("filechooser"), page.click("#pick")]);
  if (files) await chooser.setFiles(files);
  return chooser;
}

// The five globals, with each content entry as text, bytes or null.
function globals(page) {
  return page.evaluate(() => ({
    names: Array.from(window.skivraFileNames),
    data: Array.from(window.skivraFileDataArray, (entry) =>
      entry instanceof Uint8Array ? { bytes: Array.from(entry) } : entry === null ? null : { text: entry },
    ),
    closed: window.skivraDialogClosed,
    toProcess: window.skivraFilesToProcess,
    processed: window.skivraFilesProcessed,
  }));
}

// What the program's poll waits for: every picked file's reading has ended.
async function allRead(page) {
  await page.waitForFunction(
    () => window.skivraFilesToProcess > 0 && window.skivraFilesProcessed >= window.skivraFilesToProcess,
  );
  return globals(page);
}

const binary = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, ...Array.from({ length: 256 }, (_, i) => i)]);

describe("picking files", () => {
  test("one file: the input's accept list and multiple flag, then its text", async () => {
    const page = await openPage();
    await page.evaluate(() => {
      window.testAccept = ".png,.jpg,.jpeg,.webp,.svg";
      window.testMultiple = false;
    });
    const chooser = await pick(page);
    assert.equal(chooser.isMultiple(), false);
    assert.equal(await chooser.element().getAttribute("accept"), ".png,.jpg,.jpeg,.webp,.svg");
    assert.equal(await chooser.element().getAttribute("type"), "file");
    const start = await globals(page);
    assert.deepEqual(start, { names: [], data: [], closed: false, toProcess: 0, processed: 0 });
    await chooser.setFiles([fixture("icon_basic.svg")]);
    const g = await allRead(page);
    assert.deepEqual(g.names, ["icon_basic.svg"]);
    assert.deepEqual(g.data, [{ text: fs.readFileSync(fixture("icon_basic.svg"), "utf8") }]);
    assert.equal(g.closed, false);
    assert.equal(g.processed, 1);
    await page.close();
  });

  test("a canceled picker sets only the closed flag", async () => {
    const page = await openPage();
    // The browser dismisses the picker as a user would, with the input's cancel event.
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Page.setInterceptFileChooserDialog", { enabled: true, cancel: true });
    await page.click("#pick");
    await page.waitForFunction(() => window.skivraDialogClosed === true);
    assert.deepEqual(await globals(page), { names: [], data: [], closed: true, toProcess: 0, processed: 0 });
    await page.close();
  });

  test("three files keep the order the browser lists them in, text for svg and xml, bytes else", async () => {
    const page = await openPage();
    const files = [fixture("text_spacing.svg"), file("photo.png", binary), file("palette.XML", "<palette/>")];
    await pick(page, files);
    const g = await allRead(page);
    assert.deepEqual(g.names, ["text_spacing.svg", "photo.png", "palette.XML"]);
    assert.deepEqual(g.data, [
      { text: fs.readFileSync(files[0], "utf8") },
      { bytes: Array.from(binary) },
      { text: "<palette/>" },
    ]);
    assert.equal(g.toProcess, 3);
    assert.equal(g.processed, 3);
    await page.close();
  });

  test("two files of one name keep both contents at their positions", async () => {
    const page = await openPage();
    await pick(page, [file("same.svg", "<svg id='first'/>", "one"), file("same.svg", "<svg id='second'/>", "two")]);
    const g = await allRead(page);
    assert.deepEqual(g.names, ["same.svg", "same.svg"]);
    assert.deepEqual(g.data, [{ text: "<svg id='first'/>" }, { text: "<svg id='second'/>" }]);
    await page.close();
  });

  test("empty files are readings of zero bytes, not failures", async () => {
    const page = await openPage();
    await pick(page, [file("empty.svg", ""), file("empty.png", "")]);
    const g = await allRead(page);
    assert.deepEqual(g.data, [{ text: "" }, { bytes: [] }]);
    assert.equal(g.processed, 2);
    await page.close();
  });
});

describe("readings that fail", () => {
  test("a file gone before it is read: no text, empty bytes, and still counted", async () => {
    const page = await openPage();
    const gone = [file("gone.svg", "<svg/>", "gone"), file("gone.png", binary, "gone")];
    await page.evaluate(() => (window.testHeld = []));
    await pick(page, [...gone, fixture("gradients.svg")]);
    await page.waitForFunction(() => window.testHeld.length === 3);
    gone.forEach((at) => fs.rmSync(at));
    await page.evaluate(() => window.testRelease());
    const g = await allRead(page);
    assert.deepEqual(g.data, [null, { bytes: [] }, { text: fs.readFileSync(fixture("gradients.svg"), "utf8") }]);
    assert.equal(g.processed, 3);
    await page.close();
  });

  test("an aborted reading ends like a failed one, so the poll ends", async () => {
    const page = await openPage();
    await page.evaluate(() => (window.testAbortNames = ["stopped.svg", "stopped.png"]));
    await pick(page, [file("stopped.svg", "<svg/>"), file("stopped.png", binary), file("kept.svg", "<svg/>")]);
    const g = await allRead(page);
    assert.deepEqual(g.data, [null, { bytes: [] }, { text: "<svg/>" }]);
    assert.equal(g.processed, 3);
    // Nothing is counted twice afterwards.
    await page.waitForTimeout(200);
    assert.equal((await globals(page)).processed, 3);
    await page.close();
  });
});

describe("overlapping picks", () => {
  test("an older pick's readings that end after a newer pick began change nothing", async () => {
    const page = await openPage();
    await page.evaluate(() => (window.testHeld = []));
    await pick(page, [file("old1.svg", "<svg id='old1'/>"), file("old2.svg", "<svg id='old2'/>")]);
    await page.waitForFunction(() => window.testHeld.length === 2);
    // The newer pick starts while the older one's files are still unread.
    const newer = await pick(page);
    assert.deepEqual(await globals(page), { names: [], data: [], closed: false, toProcess: 0, processed: 0 });
    await newer.setFiles([file("new.svg", "<svg id='new'/>")]);
    await page.waitForFunction(() => window.testHeld.length === 3);
    // The older readings end first; the newer pick must not look complete.
    await page.evaluate(() => window.testRelease(2));
    await page.waitForTimeout(200);
    assert.deepEqual(await globals(page), {
      names: ["new.svg"],
      data: [null],
      closed: false,
      toProcess: 1,
      processed: 0,
    });
    await page.evaluate(() => window.testRelease());
    const g = await allRead(page);
    assert.deepEqual(g, {
      names: ["new.svg"],
      data: [{ text: "<svg id='new'/>" }],
      closed: false,
      toProcess: 1,
      processed: 1,
    });
    await page.close();
  });

  test("an older input that reports files or a cancel late is ignored", async () => {
    const page = await openPage();
    const older = await pick(page);
    const newer = await pick(page);
    await older.setFiles([file("late.svg", "<svg/>")]);
    await older.element().dispatchEvent("cancel");
    await page.waitForTimeout(200);
    assert.deepEqual(await globals(page), { names: [], data: [], closed: false, toProcess: 0, processed: 0 });
    await newer.setFiles([file("now.svg", "<svg/>"), file("now.png", binary)]);
    const g = await allRead(page);
    assert.deepEqual(g.names, ["now.svg", "now.png"]);
    assert.equal(g.processed, 2);
    assert.equal(await page.locator("input[type=file]").count(), 1, "the older input is gone");
    await page.close();
  });
});

describe("downloads", () => {
  const cases = [
    { name: "drawing", mime: "image/svg+xml", expected: "drawing.svg" },
    { name: "", mime: "image/svg+xml", expected: "export.svg" },
    { name: null, mime: "image/png", expected: "export.png" },
    { name: "photo.jpeg", mime: "image/jpeg", expected: "photo.jpeg" },
    { name: "v1.", mime: "image/webp", expected: "v1.webp" },
    { name: "My palette", mime: "text/xml", expected: "My palette.xml" },
    { name: "data", mime: "application/octet-stream", expected: "data" },
  ];
  for (const c of cases) {
    test(`${JSON.stringify(c.name)} as ${c.mime} downloads as ${c.expected}`, async () => {
      const page = await openPage();
      const [download] = await Promise.all([
        page.waitForEvent("download"),
        page.evaluate(
          ({ bytes, mime, name }) => window.skivraDownload(new Uint8Array(bytes), mime, name),
          { bytes: Array.from(binary), mime: c.mime, name: c.name },
        ),
      ]);
      // Chromium would add some extensions itself; other browsers take the link's name as it is.
      assert.deepEqual(await page.evaluate(() => window.testDownloads), [c.expected]);
      assert.equal(download.suggestedFilename(), c.expected);
      assert.deepEqual(fs.readFileSync(await download.path()), binary);
      await page.close();
    });
  }
});
