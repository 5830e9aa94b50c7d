-- Search keys of long texts in linear time
-- substr(text, i, 2) walks the text from its first letter to the i-th, so taking every pair that
-- way cost the square of the text's length (a name of 32,767 letters took ten seconds). The pairs
-- starting at odd letters are the text's two-letter matches, those at even letters the matches of
-- the text less its first letter: each read once. The arrays are the same as before for every text
-- (the same elements, sorted and made distinct as before), so the indexes built on them stay valid.
CREATE OR REPLACE FUNCTION dbo.func_Bigrams(p_text text) RETURNS text[]
    LANGUAGE sql IMMUTABLE PARALLEL SAFE STRICT AS $$
    SELECT coalesce(array_agg(DISTINCT m[1]), '{}')
    FROM (VALUES (p_text), (substr(p_text, 2))) AS h (t), regexp_matches(h.t, '..', 'g') AS m
$$;

CREATE OR REPLACE FUNCTION dbo.orv_letters_and_pairs(p_text text) RETURNS text[]
    LANGUAGE sql IMMUTABLE PARALLEL SAFE STRICT AS $$
    SELECT coalesce(array_agg(DISTINCT k.key), '{}')
    FROM (SELECT string_to_table(p_text, NULL)
          UNION ALL
          SELECT m[1] FROM (VALUES (p_text), (substr(p_text, 2))) AS h (t), regexp_matches(h.t, '..', 'g') AS m)
         AS k (key)
$$;
