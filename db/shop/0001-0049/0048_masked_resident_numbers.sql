-- A resident (or foreigner) registration number as a list shows it: the birth date, the dash and
-- the gender digit, then "******" ("900101-1******"), whatever dashes or blanks it was typed with.
-- A text of ten digits or fewer (a business registration number, a birth date alone, a number
-- already masked) is shown as stored; Null stays Null. Record dialogs read the column itself.
CREATE OR REPLACE FUNCTION dbo.orv_masked_jumin(p_text text) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN length(d) > 10 THEN left(d, 6) || '-' || substr(d, 7, 1) || '******' ELSE p_text END
    FROM (SELECT regexp_replace(coalesce(p_text, ''), '[^0-9]', '', 'g') AS d) AS digits
$$;
