// "@/" names a module from the web root, so no import climbs out of its folder with "../". The type
// checker reads the same mapping from tsconfig.json.
export const webAlias = [{ find: /^@\//, replacement: `${import.meta.dirname}/` }];
