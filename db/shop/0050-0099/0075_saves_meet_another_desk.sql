-- instalments paid once
-- What a car's current term has paid, as a save of a payment weighs it: the term's instalments
-- (CarInsuCnt for the premium, 0 a premium paid at once; the months of HarBuMonth), the payments of
-- the term (every instalment; the premiums paid within the car's insurance period, all of them
-- while the car states no period), whether another row (not p_key) already pays instalment
-- p_count and on which day, the edited row's own number, and the latest payment. With p_lock the
-- car's row of the payment totals is locked first (made while the car has none), so that desks
-- paying for one car weigh and insert one after the other, each seeing what the one before stored.
-- No row for a car that is not there.
CREATE OR REPLACE FUNCTION dbo.orv_car_pay_facts(p_premium boolean, p_car integer, p_count integer, p_key integer,
                                                 p_lock boolean)
    RETURNS TABLE (Instalments integer, Paid integer, Held boolean, HeldDt varchar, OwnCount integer,
                   LastCount integer, LastDt varchar)
    LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    term record;
BEGIN
    SELECT CASE WHEN p_premium THEN greatest(coalesce(A.CarInsuCnt, 0), 0) ELSE dbo.orv_harbu_months(A.HarBuMonth) END
               AS n,
           dbo.orv_day(A.InSuSDt) AS s, dbo.orv_day(A.InSuEDt) AS e
      INTO term FROM Car AS A WHERE A.CarID = p_car;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    IF p_lock AND p_premium THEN
        INSERT INTO CarInSuTotal (CarID) VALUES (p_car) ON CONFLICT (CarID) DO NOTHING;
        PERFORM 1 FROM CarInSuTotal WHERE CarID = p_car FOR UPDATE;
    ELSIF p_lock THEN
        INSERT INTO CarHarbuTotal (CarID) VALUES (p_car) ON CONFLICT (CarID) DO NOTHING;
        PERFORM 1 FROM CarHarbuTotal WHERE CarID = p_car FOR UPDATE;
    END IF;
    RETURN QUERY
    WITH t AS (
        SELECT I.InSuCd AS k, I.PaidDt AS d, I.PaidCount AS pc FROM CarInSu AS I
         WHERE p_premium AND I.CarID = p_car
           AND (term.s IS NULL OR term.e IS NULL OR dbo.orv_day(I.PaidDt) BETWEEN term.s AND term.e)
        UNION ALL
        SELECT H.HarCd, H.PaidDt, H.PaidCount FROM CarHarbu AS H WHERE NOT p_premium AND H.CarID = p_car),
    h AS (SELECT t.d FROM t WHERE p_count > 0 AND t.pc = p_count AND t.k IS DISTINCT FROM p_key
          ORDER BY t.d NULLS LAST, t.k LIMIT 1),
    l AS (SELECT t.pc, t.d FROM t ORDER BY t.d DESC NULLS LAST, t.k DESC LIMIT 1)
    SELECT term.n::integer, (SELECT count(*)::integer FROM t), EXISTS (SELECT 1 FROM h), (SELECT h.d FROM h),
           (SELECT t.pc FROM t WHERE t.k = p_key), (SELECT l.pc FROM l), (SELECT l.d FROM l);
END $$;

-- board posts keep the id their desk made
-- A post's own id, made by the workstation before its insert: a save whose answer was lost finds its
-- post by it, and saving the same post again returns the stored row's key instead of a second row.
ALTER TABLE Board_Board1 ADD COLUMN PostUid uuid NOT NULL DEFAULT gen_random_uuid();
ALTER TABLE Board_Notice ADD COLUMN PostUid uuid NOT NULL DEFAULT gen_random_uuid();
CREATE UNIQUE INDEX Board_Board1_PostUid ON Board_Board1 (PostUid);
CREATE UNIQUE INDEX Board_Notice_PostUid ON Board_Notice (PostUid);

DROP FUNCTION dbo.orv_board_post_add(integer, integer, integer, integer, varchar, varchar, text, varchar, varchar,
                                     varchar, varchar);
DROP FUNCTION dbo.orv_notice_add(integer, integer, varchar, varchar, text, varchar, varchar, varchar, varchar);

-- A free-board post: p_thread and p_step 0 start a thread (its own key as thread, step 1, depth
-- 0); otherwise a reply to the row of that thread and step (step + 1, depth 1). Returns the key; a
-- post already stored under p_uid is not stored again, its key comes back (a null p_uid: a new id).
CREATE FUNCTION dbo.orv_board_post_add(p_uid uuid, p_thread integer, p_step integer, p_agent integer, p_admin integer,
                                       p_email varchar, p_subject varchar, p_contents text, p_filenm varchar,
                                       p_filesize varchar, p_ip varchar, p_serverfile varchar)
    RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    k integer;
BEGIN
    LOCK TABLE Board_Board1 IN SHARE ROW EXCLUSIVE MODE;
    SELECT G_Key INTO k FROM Board_Board1 WHERE PostUid = p_uid;
    IF FOUND THEN
        RETURN k;
    END IF;
    INSERT INTO Board_Board1 (G_Key, G_Id, G_Step, G_Depth, AgentCd, AdminCd, Email, Subject, Contents,
                              FileNm, FileSize, IP_Addr, ServerFileNm, RegDt, PostUid)
    SELECT n.k, CASE WHEN coalesce(p_thread, 0) = 0 THEN n.k ELSE p_thread END,
           CASE WHEN coalesce(p_step, 0) = 0 THEN 1 ELSE p_step + 1 END,
           CASE WHEN coalesce(p_step, 0) = 0 THEN 0 ELSE 1 END,
           p_agent, p_admin, p_email, p_subject, p_contents, p_filenm, p_filesize, p_ip, p_serverfile, getdate(),
           coalesce(p_uid, gen_random_uuid())
    FROM (SELECT coalesce(max(G_Key), 0) + 1 AS k FROM Board_Board1) n
    RETURNING G_Key INTO k;
    RETURN k;
END $$;

CREATE FUNCTION dbo.orv_notice_add(p_uid uuid, p_agent integer, p_admin integer, p_email varchar, p_subject varchar,
                                   p_contents text, p_filenm varchar, p_filesize varchar, p_ip varchar,
                                   p_serverfile varchar)
    RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    k integer;
BEGIN
    LOCK TABLE Board_Notice IN SHARE ROW EXCLUSIVE MODE;
    SELECT G_Id INTO k FROM Board_Notice WHERE PostUid = p_uid;
    IF FOUND THEN
        RETURN k;
    END IF;
    INSERT INTO Board_Notice (G_Id, AgentCd, AdminCd, Email, Subject, Contents, FileNm, FileSize, IP_Addr,
                              ServerFileNm, RegDt, PostUid)
    SELECT n.k, p_agent, p_admin, p_email, p_subject, p_contents, p_filenm, p_filesize, p_ip, p_serverfile, getdate(),
           coalesce(p_uid, gen_random_uuid())
    FROM (SELECT coalesce(max(G_Id), 0) + 1 AS k FROM Board_Notice) n
    RETURNING G_Id INTO k;
    RETURN k;
END $$;

-- tax-invoice serials unique when edited

-- Whether another invoice of month "YYYY-MM" holds the book and serial number, whatever its
-- direction. `p_taxcd` is the invoice being edited (Null for a new one): when it holds these very
-- numbers already, an edit that keeps them is never refused, not even by an older collision.
CREATE OR REPLACE FUNCTION TaxNumberTaken(p_month text, p_bookno text, p_indexno text, p_taxcd integer)
RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT NOT EXISTS (
               SELECT 1 FROM TaxMst
               WHERE TaxCd = p_taxcd AND left(TMakeDt, 7) = p_month AND BookNo IS NOT DISTINCT FROM p_bookno
                 AND TaxSerialKey(IndexNo) = TaxSerialKey(p_indexno))
       AND EXISTS (
               SELECT 1 FROM TaxMst
               WHERE left(TMakeDt, 7) = p_month AND BookNo IS NOT DISTINCT FROM p_bookno
                 AND TaxSerialKey(IndexNo) = TaxSerialKey(p_indexno) AND TaxCd IS DISTINCT FROM p_taxcd)
$$;

CREATE OR REPLACE FUNCTION TaxNumberTaken(p_month text, p_bookno text, p_indexno text) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT TaxNumberTaken(p_month, p_bookno, p_indexno, NULL::integer)
$$;

-- The claim of the numbers an invoice is saved with, new or edited: the month's lock, held to the
-- end of the caller's transaction, then the look at the numbers other invoices hold, so that two
-- workstations cannot both store one.
CREATE OR REPLACE FUNCTION TaxClaimNumber(p_month text, p_bookno text, p_indexno text, p_taxcd integer)
RETURNS boolean LANGUAGE plpgsql AS $$
BEGIN
    IF p_month IS NULL OR p_month !~ '^[0-9]{4}-[0-9]{2}$' THEN
        RAISE EXCEPTION '세금계산서 : 발행월이 올바르지 않습니다. (%)', p_month;
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('TaxMst'), replace(p_month, '-', '')::integer);
    RETURN NOT TaxNumberTaken(p_month, p_bookno, p_indexno, p_taxcd);
END $$;

CREATE OR REPLACE FUNCTION TaxClaimNumber(p_month text, p_bookno text, p_indexno text) RETURNS boolean
LANGUAGE sql AS $$
    SELECT TaxClaimNumber(p_month, p_bookno, p_indexno, NULL::integer)
$$;

-- The unique index behind the claim: one month, book and serial (as a number) per invoice. Rows
-- stored before the claim covered edits may already collide; then each collision is named in a
-- warning and the index is left out, so that the migration never fails on old data. Once the
-- invoices are mended, SELECT TaxSerialIndexEnsure() reports again or builds the index.
CREATE OR REPLACE FUNCTION TaxSerialIndexEnsure() RETURNS boolean LANGUAGE plpgsql AS $$
DECLARE
    c record;
    found boolean := false;
BEGIN
    IF to_regclass('taxmst_month_book_serial') IS NOT NULL THEN
        RETURN true;
    END IF;
    FOR c IN
        SELECT left(TMakeDt, 7) AS month, BookNo AS book, TaxSerialKey(IndexNo) AS serial,
               string_agg(TaxCd::text, ', ' ORDER BY TaxCd) AS keys
        FROM TaxMst
        GROUP BY left(TMakeDt, 7), BookNo, TaxSerialKey(IndexNo)
        HAVING count(*) > 1
        ORDER BY 1, 2, 3
    LOOP
        found := true;
        RAISE WARNING '세금계산서 번호 중복: 발행월 %, 책번호 %, 일련번호 % (TaxCd %)',
            c.month, coalesce(c.book, '(없음)'), c.serial, c.keys;
    END LOOP;
    IF found THEN
        RAISE WARNING '세금계산서 번호의 고유 인덱스를 만들지 않았습니다: 위 세금계산서의 번호를 고친 뒤 '
                      'SELECT TaxSerialIndexEnsure() 를 실행하여 주십시오.';
        RETURN false;
    END IF;
    CREATE UNIQUE INDEX TaxMst_Month_Book_Serial
        ON TaxMst (left(TMakeDt, 7), BookNo, TaxSerialKey(IndexNo)) NULLS NOT DISTINCT;
    RETURN true;
END $$;

SELECT TaxSerialIndexEnsure();

-- violation numbers past 9999

-- The next issue number of the year that a violation date text begins with: "제", the year, "-",
-- the greatest sequence of that year plus one, four digits at least and wider past 9999, "호".
-- Only numbers of the form this writes count (four digits, or more without a leading zero), so a
-- number typed by hand in another form never stops the numbering. An empty date gives the numbers
-- of the notices without a date ("제-0001호").
CREATE OR REPLACE FUNCTION dbo.NextRuleNo(p_dt text) RETURNS text
    LANGUAGE plpgsql STABLE AS $$
DECLARE
    y text := left(btrim(coalesce(p_dt, '')), 4);
    prefix text := '제' || y || '-';
    n bigint;
BEGIN
    -- Of the well-formed numbers of a year a longer one is the greater, and among those of one
    -- length the greatest sorts last (same prefix and ending).
    SELECT left(substr(R.RuleNo, length(prefix) + 1), -1)::bigint + 1 INTO n
      FROM CarRule AS R
     WHERE left(R.RuleDt, 4) = y
       AND left(R.RuleNo, length(prefix)) = prefix
       AND substr(R.RuleNo, length(prefix) + 1) ~ '^([0-9]{4}|[1-9][0-9]{4,14})호$'
     ORDER BY length(R.RuleNo) DESC, R.RuleNo DESC
     LIMIT 1;
    n := coalesce(n, 1);
    RETURN prefix || CASE WHEN n < 1000 THEN right('000' || n::text, 4) ELSE n::text END || '호';
END $$;

-- The year's numbers by length, then by text: the order the rule above reads them in.
CREATE INDEX CarRule_YearNoLength ON CarRule ((left(RuleDt, 4)), length(RuleNo), RuleNo);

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

-- One car, one hold: a car out holds its car until its planned end, and is out once
CREATE EXTENSION IF NOT EXISTS btree_gist;

-- The span over which a contract holds its car: a reservation or a rental out over its period, from
-- its start on while it has no end (the point of its end while a reservation has no start); a
-- rental out for all time when it has no start, or is an insurance replacement without an end
-- date. No other state holds a car. A rental out past its planned end and not returned is busy
-- for any period: the busy rule asks for that at the moment it is asked, not this span.
CREATE OR REPLACE FUNCTION dbo.func_CarHold(p_status text, p_sgcheck text, p_sdt text, p_stime text, p_smin text,
                                            p_edt text, p_etime text, p_emin text) RETURNS tsrange
    LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE
        WHEN p_status = '2' AND (t.s IS NULL OR (p_sgcheck = '1' AND p_edt IS NULL))
            THEN tsrange(NULL::timestamp, NULL::timestamp)
        WHEN p_status IN ('0', '2') AND t.s IS NOT NULL AND t.e IS NULL THEN tsrange(t.s, NULL::timestamp, '[)')
        WHEN p_status IN ('0', '2') THEN dbo.func_RentPeriod(t.s, t.e)
    END
    FROM (SELECT dbo.func_RentTime(p_sdt, p_stime, p_smin) AS s, dbo.func_RentTime(p_edt, p_etime, p_emin) AS e) AS t
$$;

ALTER TABLE RentOrder
    ADD COLUMN CarHold tsrange GENERATED ALWAYS AS (dbo.func_CarHold(
        OrderStatus, SgCheck, S_Dt, S_Time, S_Min, E_Dt, E_Time, E_Min)) STORED;

-- The busy rule's overlap test, per car, until the rule below takes its place.
CREATE INDEX RentOrder_CarHold ON RentOrder USING gist (CarID, CarHold)
    WHERE OrderStatus IN ('0', '2') AND CarID IS NOT NULL;

-- The rules that no two holds of one car overlap and that a car is out on one contract at a time
-- (an overdue one included), whoever writes: an exclusion constraint and a unique index, checked as
-- each row is written, so that two writers past the car's lock meet at the row and never in a
-- deadlock at their commits. Contracts that already break one are named in warnings (on the
-- migration tool's error output) and that rule waits, the plain indexes serving the busy rule
-- meanwhile; once those contracts are mended, a call adds it. True when both rules are in place.
CREATE OR REPLACE FUNCTION dbo.sp_AddCarHoldRule() RETURNS boolean
    LANGUAGE plpgsql AS $$
DECLARE
    clash record;
    holds integer := 0;
    outs integer := 0;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_class WHERE relname = 'rentorder_oneout') THEN
        FOR clash IN
            SELECT A.CarID, A.OrderID AS FirstID, A.OrderNo AS FirstNo, B.OrderID AS SecondID, B.OrderNo AS SecondNo
            FROM RentOrder AS A
            JOIN RentOrder AS B ON B.CarID = A.CarID AND B.OrderID > A.OrderID AND B.OrderStatus = '2'
            WHERE A.OrderStatus = '2' AND A.CarID IS NOT NULL
            ORDER BY A.CarID, A.OrderID, B.OrderID
        LOOP
            outs := outs + 1;
            RAISE WARNING '차량 중복 출차 : 차량(CarID %)이 계약 %(OrderID %)과 계약 %(OrderID %)에 함께 출차중입니다.',
                clash.CarID, clash.FirstNo, clash.FirstID, clash.SecondNo, clash.SecondID;
        END LOOP;
        IF outs = 0 THEN
            CREATE UNIQUE INDEX RentOrder_OneOut ON RentOrder (CarID) WHERE OrderStatus = '2' AND CarID IS NOT NULL;
        END IF;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'rentorder_carhold_excl') THEN
        FOR clash IN
            SELECT A.CarID, A.OrderID AS FirstID, A.OrderNo AS FirstNo, B.OrderID AS SecondID, B.OrderNo AS SecondNo
            FROM RentOrder AS A
            JOIN RentOrder AS B ON B.CarID = A.CarID AND B.OrderID > A.OrderID AND B.CarHold && A.CarHold
                 AND B.OrderStatus IN ('0', '2')
            WHERE A.OrderStatus IN ('0', '2') AND A.CarID IS NOT NULL
            ORDER BY A.CarID, A.OrderID, B.OrderID
        LOOP
            holds := holds + 1;
            RAISE WARNING '차량 중복 : 차량(CarID %)을 계약 %(OrderID %)과 계약 %(OrderID %)이 같은 기간에 잡고 있습니다.',
                clash.CarID, clash.FirstNo, clash.FirstID, clash.SecondNo, clash.SecondID;
        END LOOP;
        IF holds = 0 THEN
            DROP INDEX IF EXISTS RentOrder_CarHold;
            ALTER TABLE RentOrder ADD CONSTRAINT RentOrder_CarHold_excl
                EXCLUDE USING gist (CarID WITH =, CarHold WITH &&) WHERE (OrderStatus IN ('0', '2') AND CarID IS NOT NULL);
        END IF;
    END IF;
    IF holds + outs > 0 THEN
        RAISE WARNING '차량 중복 % 건 : 해당 계약을 정리한 뒤 SELECT dbo.sp_AddCarHoldRule(); 을 실행하여 주십시오.',
            holds + outs;
        RETURN false;
    END IF;
    RETURN true;
END
$$;

-- A shop whose stored contracts break neither rule has both from here on.
SELECT dbo.sp_AddCarHoldRule();
