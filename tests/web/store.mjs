// The page's saved values as the browser holds them, read and written from the test side: one
// text per key in the IndexedDB database "SixBySix" (object store "values"), or in localStorage
// where values from before IndexedDB, or from a browser without it, live.
export const KEY = "SixBySix.prefs";
export const ASIDE = "SixBySix.prefs.bad";

// A page of the site's origin that runs no game, for reading and seeding the store around one.
export const blankPage = (url) => new URL("no-game-here", url).href;

// { indexed: {key: text}, local: {key: text} } for the given keys (absent keys are left out).
// Texts cross as JSON, which keeps a lone surrogate as it is.
export async function readStore(page, keys = [KEY, ASIDE]) {
  return JSON.parse(await page.evaluate((keys) => new Promise((resolve, reject) => {
    const local = {};
    for (const key of keys) {
      const text = localStorage.getItem(key);
      if (text !== null) local[key] = text;
    }
    const open = indexedDB.open("SixBySix", 1);
    open.onupgradeneeded = () => open.result.createObjectStore("values");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const indexed = {};
      const values = open.result.transaction("values").objectStore("values");
      for (const key of keys) {
        const get = values.get(key);
        get.onsuccess = () => { if (get.result !== undefined) indexed[key] = get.result; };
      }
      values.transaction.oncomplete = () => {
        open.result.close();
        resolve(JSON.stringify({ indexed, local }));
      };
      values.transaction.onerror = () => reject(values.transaction.error);
    };
  }), keys));
}

// Writes { indexed: {key: text}, local: {key: text} } on a page of the origin.
export function seedStore(page, { indexed = {}, local = {} }) {
  return page.evaluate((json) => new Promise((resolve, reject) => {
    const { indexed, local } = JSON.parse(json);
    for (const [key, text] of Object.entries(local)) localStorage.setItem(key, text);
    const open = indexedDB.open("SixBySix", 1);
    open.onupgradeneeded = () => open.result.createObjectStore("values");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const transaction = open.result.transaction("values", "readwrite");
      for (const [key, text] of Object.entries(indexed)) transaction.objectStore("values").put(text, key);
      transaction.oncomplete = () => { open.result.close(); resolve(); };
      transaction.onerror = () => reject(transaction.error);
    };
  }), JSON.stringify({ indexed, local }));
}

// The saved values' text as the game writes it.
export const prefsText = ({ int = {}, float = {}, string = {} }) => JSON.stringify({ int, float, string });
